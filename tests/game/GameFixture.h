#pragma once

// A headless engine with the program's own type list and scripted device plugins, and a small game
// scene built in code: every balance config, the window registry with a main menu, the
// notifications manager, the three money skins, a resource registry with a unit template per kind,
// then the game root.
// Frames are 1/32 s, so flights and delays add up without rounding.

#include <functional>
#include <string>
#include <vector>

#include "ECSGame/levels/MainMenuWindow.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/ScriptedDevices.h"
#include "game/PomvaleRoot.h"
#include "kit/resources/ResourceManager.h"
#include "support/EngineFixture.h"

namespace GameTests {

class GameFixture {
public:
    static constexpr float frame = 1.0f / 32.0f;

    // adjust changes the runtime's options after the scripted devices are installed (a plugin of
    // the test's own, for one).
    explicit GameFixture(std::function<void(Engine::RuntimeOptions&)> adjust = {});

    // The scene around the root (configs, windows, notifications, resources); made once.
    void MakeScene();
    // The scene when not made yet, then the root, which initialises the world when it is created.
    // configure sets the root's fields before that.
    Pomvale::PomvaleRoot& MakeRoot(const std::function<void(Pomvale::PomvaleRoot&)>& configure = {});
    // Saves, ends the runtime and starts a fresh one on the same data folder and clock (a restart
    // of the app); nothing of the scene survives, so MakeRoot builds it again.
    void Restart();

    void Step(int frames = 1) { engine.StepFrames(frames, frame); }
    // Steps until condition holds (checked after each frame); false when maxFrames pass first.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 400);

    [[nodiscard]] Pomvale::PomvaleRoot& root() const { return *rootHandle; }
    [[nodiscard]] HalvernTools::ECSGame::MainMenuWindow& mainMenu() const { return *menuHandle; }
    [[nodiscard]] HcUtils::ResourceManager& resources() const { return *resourcesHandle; }

    Engine::ScriptedDevices devices;   // declared first: the fixture's options point at it
    TestSupport::EngineFixture engine;

private:
    Engine::Handle<Pomvale::PomvaleRoot> rootHandle;
    Engine::Handle<HalvernTools::ECSGame::MainMenuWindow> menuHandle;
    Engine::Handle<HcUtils::ResourceManager> resourcesHandle;
};

// The short class names of the root's controllers, in update order.
[[nodiscard]] std::vector<std::string> UpdateOrder(const Pomvale::PomvaleRoot& root);

}  // namespace GameTests
