#include "game/PomvaleRoot.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "ECSGame/levels/MainMenuWindow.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Label.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/depots/ScalesConfig.h"
#include "game/depots/WellConfig.h"
#include "game/levels/PomvaleMoneyConfig.h"
#include "game/levels/PomvaleMoneySkinConfig.h"
#include "game/levels/PomvaleProgressSkinConfig.h"
#include "game/plants/TreesConfig.h"
#include "game/player/PlayerConfig.h"
#include "kit/depots/BaseDepot.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/ResourceManager.h"
#include "services/notifications/PushNotificationsManager.h"
#include "ui/MessageWindow.h"
#include "ui/Windows.h"

namespace Pomvale {
namespace {

constexpr std::int64_t ticksPerDay = 864'000'000'000;

template <class T>
void WarnWhenMissing(const char* name) {
    if (T::instance() == nullptr) Engine::Log::Warning("PomvaleRoot: the scene has no %s; its defaults are used", name);
}

void WarnAboutMissingConfigs() {
    WarnWhenMissing<PlayerConfig>("PlayerConfig");
    WarnWhenMissing<TreesConfig>("TreesConfig");
    WarnWhenMissing<PomvaleGeneralConfig>("PomvaleGeneralConfig");
    WarnWhenMissing<WellConfig>("WellConfig");
    WarnWhenMissing<ScalesConfig>("ScalesConfig");
    WarnWhenMissing<PomvaleMoneyConfig>("PomvaleMoneyConfig");
    WarnWhenMissing<PomvaleMoneySkinConfig>("PomvaleMoneySkinConfig");
    WarnWhenMissing<PomvaleProgressSkinConfig>("PomvaleProgressSkinConfig");
}

}  // namespace

void PomvaleRoot::Start() {
    GameRoot::Start();
    // Once per run: a root that starts again (or a second root) does not register a second reminder.
    if (const HalvernTools::PushNotificationsManager* manager = HalvernTools::PushNotificationsManager::instance()) {
        const auto& configs = manager->configs;
        const bool already = std::any_of(configs.begin(), configs.end(),
                                         [](const auto& config) { return config.configId == reminderId; });
        if (already) return;
    }
    HalvernTools::PushNotificationsManager::AddNotificationConfig(
        reminderId, [] { return true; }, [] { return std::string(); }, [] { return std::string("We miss you! :("); },
        [] { return Engine::WallClock::Current().LocalNowTicks() + ticksPerDay; });
}

void PomvaleRoot::ResetWorld() {
    StopWhatFlies();
    GameRoot::ResetWorld();
    if (HcUtils::ResourceManager* registry = HcUtils::ResourceManager::instance()) registry->ClearPools();
}

void PomvaleRoot::StopWhatFlies() {
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    // Ending a transfer may start another at once (the pan's end starts the scales' payout, whose
    // first coin flies before the call returns), so the rounds go on until nothing flies or runs.
    // Each round ends every transfer that ran before it; the chain of payouts is short.
    constexpr int mostRounds = 8;
    for (int round = 0; round < mostRounds; ++round) {
        bool stopped = false;
        // First the units, so that none lands; then the transfers that would wait for them.
        for (HcUtils::BaseResource* unit : runtime.FindObjectsOfType<HcUtils::BaseResource>()) {
            if (!unit->_jumpTweener.IsActive()) continue;
            unit->Dispose();
            stopped = true;
        }
        for (HcUtils::BaseDepot* depot : runtime.FindObjectsOfType<HcUtils::BaseDepot>()) {
            if (!depot->TransferRunning()) continue;
            depot->EndTransfer();
            stopped = true;
        }
        if (!stopped) return;
    }
}

void PomvaleRoot::OnWorldInited() {
    GameRoot::OnWorldInited();
    WarnAboutMissingConfigs();
    if (HalvernTools::Windows::instance() == nullptr) {
        Engine::Log::Warning("PomvaleRoot: the scene has no window registry; the main menu cannot be shown");
        return;
    }
    HalvernTools::ECSGame::MainMenuWindow::Show();
    ShowNotice(TakeLoadNotice(), "the save did not load");
}

void PomvaleRoot::Save() {
    GameRoot::Save();
    ShowNotice(TakeSaveNotice(), "the game cannot be saved");
}

void PomvaleRoot::ShowNotice(const std::string& notice, const char* about) {
    if (notice.empty()) return;
    // Over the main menu or the game, which stays for the player to go on with once it is closed.
    auto* templateWindow = Engine::Resources::Load<HalvernTools::MessageWindow>("MessageWindow");
    HalvernTools::Windows* windows = HalvernTools::Windows::instance();
    HalvernTools::MessageWindow* window =
        templateWindow == nullptr || windows == nullptr ? nullptr : windows->Get(templateWindow, false);
    if (window == nullptr) {
        Engine::Log::Error("PomvaleRoot: the player cannot be told that %s: no message window", about);
        return;
    }
    window->closeOthers = false;
    // One window for every notice: one that is still shown is not replaced by the next.
    const Engine::Label* shown = window->shown() ? window->message.Get() : nullptr;
    HalvernTools::MessageWindow::Show(shown == nullptr ? notice : shown->text + "\n\n" + notice, templateWindow);
}

}  // namespace Pomvale
