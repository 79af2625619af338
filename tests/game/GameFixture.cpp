/*
 * Brings up the engine with scripted devices, then builds the game scene and its root on demand.
 * The constructor prepares the runtime options and plays the Android platform; MakeRoot builds the
 * scene first if it is not there, and keeps handles that the accessors read. Restart saves through
 * the root handle before it replaces the runtime, after which the scene has to be built again.
 */
#include "tests/game/GameFixture.h"

#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/skins/SkinsData.h"
#include "app/RegisterTypes.h"
#include "engine/core/Transform.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/PomvaleWindows.h"
#include "game/depots/ScalesConfig.h"
#include "game/depots/WellConfig.h"
#include "game/levels/PomvaleMoneyConfig.h"
#include "game/levels/PomvaleMoneySkinConfig.h"
#include "game/levels/PomvaleProgressSkinConfig.h"
#include "game/plants/TreesConfig.h"
#include "game/player/PlayerConfig.h"
#include "kit/resources/ResourceManager.h"
#include "services/notifications/PushNotificationsManager.h"
#include "tests/kit/KitTestSupport.h"

namespace GameTests {
namespace {

using HcUtils::ResourceType;

// The runtime hook holds devices by reference and owns adjust, so the returned options must not be
// used after devices is gone.
TestSupport::EngineFixtureOptions Options(Engine::ScriptedDevices& devices,
                                          std::function<void(Engine::RuntimeOptions&)> adjust) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { Pomvale::RegisterProgramTypes(registry); };
    options.configureRuntime = [&devices, adjust = std::move(adjust)](Engine::RuntimeOptions& runtimeOptions) {
        devices.InstallInto(runtimeOptions);
        // Calling an empty std::function throws, and empty is the default argument, so it is
        // tested first.
        if (adjust) adjust(runtimeOptions);
    };
    return options;
}

}  // namespace

GameFixture::GameFixture(std::function<void(Engine::RuntimeOptions&)> adjust)
    : engine(Options(devices, std::move(adjust))) {
    devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::Android);
}

void GameFixture::MakeScene() {
    Engine::GameObject& configs = Engine::GameObject::Create("Configs");
    configs.AddComponent<Pomvale::PlayerConfig>();
    configs.AddComponent<Pomvale::TreesConfig>();
    configs.AddComponent<Pomvale::PomvaleGeneralConfig>();
    configs.AddComponent<Pomvale::WellConfig>();
    configs.AddComponent<Pomvale::ScalesConfig>();
    configs.AddComponent<Pomvale::PomvaleMoneyConfig>();
    configs.AddComponent<Pomvale::PomvaleMoneySkinConfig>();
    configs.AddComponent<Pomvale::PomvaleProgressSkinConfig>();

    Engine::GameObject& windows = Engine::GameObject::Create("Windows");
    // Held inactive until the menu and the registry component are both in place, so that
    // activation finds the whole tree built.
    windows.SetActive(false);
    Engine::GameObject& menu = Engine::GameObject::Create("MainMenu", &windows.transform());
    menu.SetActive(false);
    menuHandle = &menu.AddComponent<HalvernTools::ECSGame::MainMenuWindow>();
    windows.AddComponent<Pomvale::PomvaleWindows>();
    windows.SetActive(true);

    Engine::GameObject::Create("Notifications").AddComponent<HalvernTools::PushNotificationsManager>();

    // The three money skins, the first one free.
    auto& skins = Engine::GameObject::Create("MoneySkins").AddComponent<HalvernTools::ECSGame::MoneySkinsViewConfig>();
    skins.items.resize(3);
    skins.items[0].startUnlocked = true;

    // The argument is a count, not a last index: adding 1 takes in the kinds from 0 up to Coin
    // itself.
    resourcesHandle = &KitTests::MakeResourceRegistry(static_cast<int>(ResourceType::Coin) + 1);
}

Pomvale::PomvaleRoot& GameFixture::MakeRoot(const std::function<void(Pomvale::PomvaleRoot&)>& configure) {
    // The menu handle doubles as the mark that the scene exists. It no longer resolves after a
    // restart, which makes this build the scene anew.
    if (!menuHandle) MakeScene();
    Engine::GameObject& object = Engine::GameObject::Create("Root");
    object.SetActive(false);
    Pomvale::PomvaleRoot& made = object.AddComponent<Pomvale::PomvaleRoot>();
    if (configure) configure(made);
    // Activation starts the root's initialisation, so it has to follow configure; fields set later
    // would come too late for it.
    object.SetActive(true);
    rootHandle = &made;
    return made;
}

void GameFixture::Restart() {
    // The save must come before the relaunch, which ends the root. With no root made yet the
    // handle is empty and nothing is saved.
    if (Pomvale::PomvaleRoot* running = rootHandle.Get()) running->Save();
    engine.Relaunch();
    // The platform was played on the old runtime, so the new one needs it again.
    devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::Android);
}

// Each round steps before it checks, so a condition that already holds still costs one frame, and
// a maxFrames of 0 returns false without a check. The default 400 frames of 1/32 s cover 12.5 s.
bool GameFixture::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (condition()) return true;
    }
    return false;
}

std::vector<std::string> UpdateOrder(const Pomvale::PomvaleRoot& root) {
    std::vector<std::string> names;
    for (const auto* controller : root.controllers()) names.push_back(controller->GetTypeInfo()->shortName);
    return names;
}

}  // namespace GameTests
