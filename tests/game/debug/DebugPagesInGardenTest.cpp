// The toolkit's developer pages that act on a running game, run on the garden: the share page with the
// game's scripted share sheet, the windows page with the main menu shown, and the performance page's
// switches of the root's loop and of the garden's scripts.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/levels/MainMenuWindow.h"
#include "debug/DebugPanel.h"
#include "debug/DebugScenePerformance.h"
#include "debug/ModuleDebugViews.h"
#include "engine/core/Time.h"
#include "game/beds/PlantSlotsView.h"
#include "game/plants/PlantsManager.h"
#include "support/LogCapture.h"
#include "tests/debug/DebugTestScene.h"
#include "tests/game/GameFixture.h"
#include "tests/game/GardenScene.h"

namespace {

using namespace HalvernTools::DebugTools;
using DebugTests::Awoken;

// Each case gets its own game and canvas, so the request count of one cannot leak into the other.
// The second case leaves both inputs empty and lets the sheet report NotShared, which shows that
// empty text does not stop the click and that the log carries the outcome.
TEST(ShareDebugView, SharesWhatWasTypedAndLogsTheOutcome) {
    struct Case {
        const char* text;
        const char* title;
        Engine::ShareResult outcome;
        const char* logged;
    };
    const Case cases[] = {
        {"Look at my garden", "Pomvale", Engine::ShareResult::Shared, "'share' called from debug panel, result = true"},
        {"", "", Engine::ShareResult::NotShared, "'share' called from debug panel, result = false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        GameTests::GameFixture game;
        // Set before the click, because the logged result follows what the scripted sheet answers.
        game.devices.share->outcome = c.outcome;
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        auto input = [&canvas](const char* name) {
            return &TestSupport::MakeImageRect(name, canvas.transform())
                        .gameObject()
                        .AddComponent<Engine::InputField>();
        };
        Engine::InputField* text = input("Text");
        Engine::InputField* title = input("Title");
        Engine::Button& button =
            TestSupport::MakeImageRect("Share", canvas.transform()).gameObject().AddComponent<Engine::Button>();
        Awoken<ShareDebugView>("Share", [&](ShareDebugView& view) {
            view.sharedTextInput = text;
            view.sharedTitleInput = title;
            view.shareButton = &button;
        });
        text->SetText(c.text);
        title->SetText(c.title);
        // Capturing begins only after the page is wired and filled, so the expected line has to
        // come from the click or the two steps after it.
        TestSupport::LogCapture log;
        button.onClick.Invoke();
        game.Step(2);
        // An assert rather than an expect, since the next check indexes the first request.
        ASSERT_EQ(game.devices.share->requests.size(), 1u) << "empty inputs still open the sheet";
        EXPECT_EQ(game.devices.share->requests[0].request.text, c.text);
        EXPECT_THAT(log.Infos(), testing::Contains(c.logged));
    }
}

TEST(WindowsDebugView, ClosesEveryShownWindow) {
    GameTests::GameFixture game;
    game.MakeRoot();
    game.Step(2);
    // Without this precondition the last check would also pass if the menu had never been open.
    ASSERT_TRUE(game.mainMenu().shown());
    Engine::Canvas& canvas = TestSupport::MakeCanvas("Panel");
    Engine::Button& button =
        TestSupport::MakeImageRect("Close", canvas.transform()).gameObject().AddComponent<Engine::Button>();
    Awoken<WindowsDebugView>("Windows", [&button](WindowsDebugView& view) { view.closeWindows = &button; });
    button.onClick.Invoke();
    // No step runs between the click and this check, so the window has to be hidden within the
    // click itself.
    EXPECT_FALSE(game.mainMenu().shown());
}

// The running garden with the root, and a developer panel whose performance page holds the
// controller and script switches.
struct RunningGarden {
    // Members are initialised in the order they are declared, and later ones depend on earlier
    // ones: the root needs the game, and the panel and both buttons need the canvas. Keep that
    // order when adding fields.
    GameTests::GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    GameTests::Garden garden = GameTests::MakeGarden();
    Engine::Canvas& panelCanvas = TestSupport::MakeCanvas("DebugPanel");
    DebugPanel& panel = panelCanvas.gameObject().AddComponent<DebugPanel>();
    Engine::Button& enable =
        TestSupport::MakeImageRect("Enable", panelCanvas.transform()).gameObject().AddComponent<Engine::Button>();
    Engine::Button& disable =
        TestSupport::MakeImageRect("Disable", panelCanvas.transform()).gameObject().AddComponent<Engine::Button>();

    // Runs after all members exist, so the root and garden have been stepped before a test adds a
    // switch page.
    RunningGarden() { game.Step(2); }

    template <class T>
    T& Switch() {
        // The page is parented under the canvas that holds the DebugPanel and is wired to the
        // scene's two buttons. Both page types use the same buttons, so a test should ask for only
        // one of them per scene.
        return Awoken<T>(
            "Switch",
            [this](T& view) {
                view.enableButton = &enable;
                view.disableButton = &disable;
            },
            &panelCanvas.transform());
    }
};

TEST(DebugControllersPerformance, StopsAndResumesTheRootsLoop) {
    RunningGarden scene;
    auto& controllers = scene.Switch<DebugControllersPerformance>();
    // The visible button is the one that offers a change: while the loop runs, only Disable shows.
    EXPECT_FALSE(scene.enable.gameObject().activeSelf());
    EXPECT_TRUE(scene.disable.gameObject().activeSelf());

    scene.disable.onClick.Invoke();
    EXPECT_TRUE(scene.enable.gameObject().activeSelf());
    EXPECT_FALSE(scene.disable.gameObject().activeSelf());
    // Both clocks are read after the loop was stopped, so the same twenty steps must leave one
    // unchanged and advance the other.
    const float rootTime = scene.root.time();
    const float engineTime = Engine::Time::time();
    scene.game.Step(20);
    EXPECT_FLOAT_EQ(scene.root.time(), rootTime) << "the root's clock stands still";
    EXPECT_GT(Engine::Time::time(), engineTime) << "the engine's goes on";

    // Resuming goes through the method instead of the Enable button. The button hidden again at
    // the end shows that a direct call refreshes the buttons too.
    controllers.SetControllersEnabled(true);
    scene.game.Step(20);
    EXPECT_GT(scene.root.time(), rootTime);
    EXPECT_FALSE(scene.enable.gameObject().activeSelf());
}

TEST(DebugComponentsPerformance, SwitchesTheGardensScriptsOffAndAllBackOn) {
    RunningGarden scene;
    Pomvale::PlantsManager& plants = *scene.garden.plants;
    plants.SetEnabled(false);   // off before: switched back on too
    auto& scripts = scene.Switch<DebugComponentsPerformance>();
    // The flag describes the page's own switch, not each script: one manager is already off here
    // and it still reads true.
    EXPECT_TRUE(scripts.componentsEnabled());

    scene.disable.onClick.Invoke();
    EXPECT_FALSE(scripts.componentsEnabled());
    // The sweep reaches the root and the beds but must spare the panel and this page, which is
    // still needed to switch everything back on.
    EXPECT_FALSE(scene.root.enabled());
    EXPECT_FALSE(scene.garden.beds->enabled());
    EXPECT_TRUE(scene.panel.enabled()) << "the panel keeps working";
    EXPECT_TRUE(scripts.enabled());
    EXPECT_TRUE(scene.enable.gameObject().activeSelf());
    const float rootTime = scene.root.time();
    scene.game.Step(10);
    EXPECT_FLOAT_EQ(scene.root.time(), rootTime);

    // Destroyed while off: skipped when switching back on.
    Engine::Runtime::Current().Destroy(&scene.garden.store->gameObject());
    // Gives the destroy a step to take effect before the page goes through its scripts again.
    scene.game.Step(1);
    scene.enable.onClick.Invoke();
    EXPECT_TRUE(scripts.componentsEnabled());
    EXPECT_TRUE(scene.root.enabled());
    EXPECT_TRUE(scene.garden.beds->enabled());
    // This manager was off before the sweep, so switching on enables it outright and does not
    // restore its earlier state.
    EXPECT_TRUE(plants.enabled());
    scene.game.Step(10);
    EXPECT_GT(scene.root.time(), rootTime) << "nothing lost: the game goes on";
    // The store is held by a handle that tests false once its object is destroyed, so this check
    // does not touch the dead object.
    EXPECT_FALSE(scene.garden.store) << "the destroyed store stays gone";
}

}  // namespace
