/*
 * Drives a complete DebugPanel through taps, key codes, pauses and tab changes, and checks what is
 * shown and whether the game is paused. A PanelScene is first filled with settings and pages, then
 * Build wakes the panel, and after that the test opens and closes it through OnOpenPressed and
 * OnClosePressed or through corner taps. Pause state is read through static GameTime calls, and
 * many cases turn on who set the pause. The last test leaves the panel out and checks the
 * landscape turn on a bare rectangle.
 */
#include "debug/DebugPanel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/GameTime.h"
#include "debug/LanscapeDebugPanelView.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectMask.h"
#include "support/LogCapture.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using DebugTests::PanelScene;
using HalvernTools::BuildModeType;
using HalvernTools::ECSGame::GameTime;

// Actions: 'T' a corner tap, 'O' a tap outside the corner, 'W' half a second without input.
// Each tap takes half a second from one release to the next.
void Play(PanelScene& scene, const std::string& actions) {
    // A letter other than these three is passed over in silence, so a mistyped action string plays
    // shorter and does not fail by itself.
    for (char action : actions) {
        if (action == 'T') scene.CornerTap();
        if (action == 'O') scene.TapAt(540.0f, 960.0f);
        if (action == 'W') scene.engine.StepFrames(2, 0.25f);
    }
}

TEST(DebugPanel, CornerTapsWithinTheWindowToggleThePanel) {
    struct Case {
        const char* actions;
        bool shown;
    };
    // Three corner releases less than two seconds apart toggle the panel. In "TOTT" they fall at
    // 0, 1 and 1.5 seconds, counted from the first, because the outside tap takes half a second
    // too. In "TTTTT" the third tap opens the panel and the two left over are too few to close it.
    const Case cases[] = {
        {"TTT", true},    {"TTTTTT", false},     // the taps are cleared after each toggle
        {"TTTTT", true},  {"TWTWT", false},      // releases at 0, 1 and 2: the oldest is not later than now - 2
        {"TWTWTT", true},      // a fourth at 2.5 leaves 1, 2, 2.5
        {"TOT", false},        // a release elsewhere does not count
        {"TOTT", true},        // ... nor does it reset the taps
        {"OOO", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        PanelScene scene;
        scene.Build();
        ASSERT_FALSE(scene.panel->shown());
        Play(scene, c.actions);
        EXPECT_EQ(scene.panel->shown(), c.shown);
        // The panel is the sole source of a pause here, so the pause has to match the panel in
        // each case.
        EXPECT_EQ(GameTime::paused(), c.shown);
    }
}

TEST(DebugPanel, AsksForTheCodeOutsideDevelopBuilds) {
    struct Case {
        const char* name;
        BuildModeType mode;
        bool lockOn;
        const char* typed;   // empty: no keypad expected
        bool shownAfter;
    };
    const Case cases[] = {
        {"develop build", BuildModeType::Develop, true, "", true},
        {"release, lock off", BuildModeType::Release, false, "", true},
        {"release, right code", BuildModeType::Release, true, "8352", true},
        {"release, wrong code", BuildModeType::Release, true, "8353", false},
        {"test, wrong code", BuildModeType::Test, true, "1111", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        PanelScene scene;
        scene.settings().passwordIfNotDevelop = c.lockOn;
        scene.Build(c.mode);
        scene.panel->OnOpenPressed();
        // The pause starts as soon as opening is asked for, even while the keypad still waits for
        // the code.
        EXPECT_TRUE(GameTime::paused());
        const std::string typed = c.typed;
        EXPECT_EQ(scene.keypad->gameObject().activeSelf(), !typed.empty());
        if (!typed.empty()) {
            // The code is typed as three digits and then one, to show that the keypad gives no
            // verdict before the fourth.
            scene.TypeCode(typed.substr(0, 3));
            EXPECT_TRUE(scene.keypad->gameObject().activeSelf()) << "waits for all four digits";
            scene.TypeCode(typed.substr(3));
            EXPECT_FALSE(scene.keypad->gameObject().activeSelf());
        }
        EXPECT_EQ(scene.panel->shown(), c.shownAfter);
        // A wrong code closes the keypad and also has to lift the pause that the request had set,
        // or the game would stay frozen with nothing on screen.
        EXPECT_EQ(GameTime::paused(), c.shownAfter);
        // After a wrong code both the typed digits and the right ones are looked for in the log.
        // Rows without a keypad look for the right ones.
        EXPECT_FALSE(log.Contains(typed.empty() ? "8352" : typed)) << "no code reaches the log";
        EXPECT_FALSE(log.Contains("8352"));
    }
}

TEST(DebugPanel, RightCodeUnlocksForTheRestOfTheRun) {
    PanelScene scene;
    scene.Build(BuildModeType::Release);
    scene.panel->OnOpenPressed();
    // The keypad's own buttons type the digits.
    for (int digit : {8, 3, 5, 2}) scene.keypad->digitButtons[static_cast<std::size_t>(digit)]->onClick.Invoke();
    EXPECT_TRUE(scene.panel->passwordPassed);
    scene.panel->OnClosePressed();
    // The second opening goes straight to the menu because passwordPassed outlives the closing.
    scene.panel->OnOpenPressed();
    EXPECT_FALSE(scene.keypad->gameObject().activeSelf());
    EXPECT_TRUE(scene.panel->shown());
}

TEST(DebugPanel, SwitchingToReleaseLocksTheNextOpening) {
    PanelScene scene;
    scene.Build(BuildModeType::Develop);
    scene.panel->OnOpenPressed();
    EXPECT_FALSE(scene.keypad->gameObject().activeSelf());
    scene.panel->OnClosePressed();
    // The mode changes after the panel was built and used once. The keypad must still appear, so
    // the mode has to be read at each opening, and an opening in a develop build must not count as
    // a passed code.
    HalvernTools::BuildModeSettings::instance()._mode = BuildModeType::Release;
    scene.panel->OnOpenPressed();
    EXPECT_TRUE(scene.keypad->gameObject().activeSelf());
}

TEST(DebugPanel, LiftsOnlyAPauseItSetItself) {
    struct Case {
        const char* name;
        bool pausedBefore;
        bool softChange;
        bool pausedWhileOpen;
        bool pausedAfter;
    };
    // In the soft change row the two pause columns are not read; that case compares the time scale
    // instead.
    const Case cases[] = {
        {"running game", false, false, true, false},
        {"already paused", true, false, true, true},
        {"soft change running", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene scene;
        scene.Build();
        if (c.pausedBefore) GameTime::Pause();
        // Declared after the scene, so the task is destroyed before the engine it runs on.
        Engine::Task<void> soft;
        if (c.softChange) soft = GameTime::PauseSoft(10.0f);
        // Taken after the soft change has begun. No frame is stepped from here on, so a different
        // scale later could only come from the panel.
        const float scaleBefore = Engine::Time::timeScale();
        scene.panel->OnOpenPressed();
        if (c.softChange) {
            EXPECT_FLOAT_EQ(Engine::Time::timeScale(), scaleBefore) << "the panel stays out of a soft change";
        } else {
            EXPECT_EQ(GameTime::paused(), c.pausedWhileOpen);
        }
        scene.panel->OnClosePressed();
        if (c.softChange) {
            EXPECT_FLOAT_EQ(Engine::Time::timeScale(), scaleBefore);
        } else {
            EXPECT_EQ(GameTime::paused(), c.pausedAfter);
        }
    }
}

TEST(DebugPanel, ASecondClosingKeepsAPauseSetByOthers) {
    PanelScene scene;
    scene.Build();
    scene.panel->OnOpenPressed();
    scene.panel->OnClosePressed();
    // The first closing has already lifted the panel's own pause, so this one belongs to somebody
    // else. Closing a panel that is not open must leave it alone.
    GameTime::Pause();
    scene.panel->OnClosePressed();
    EXPECT_TRUE(GameTime::paused());
}

TEST(DebugPanel, OpeningAnOpenPanelChangesNothing) {
    struct Case {
        const char* name;
        bool pausedBefore;
        bool pausedAfter;
    };
    const Case cases[] = {{"running game", false, false}, {"game paused by others", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene scene;
        scene.Build();
        if (c.pausedBefore) GameTime::Pause();
        scene.panel->OnOpenPressed();
        // At this second call the game is already paused, by the panel itself in the first row. If
        // the panel took that for a pause set by others, closing would leave the running game
        // stopped.
        scene.panel->OnOpenPressed();
        EXPECT_TRUE(GameTime::paused());
        scene.panel->OnClosePressed();
        EXPECT_EQ(GameTime::paused(), c.pausedAfter);
    }
}

TEST(DebugPanel, QuittingWhileShownUnpauses) {
    PanelScene scene;
    scene.Build();
    scene.panel->OnOpenPressed();
    ASSERT_TRUE(GameTime::paused());
    // Nobody closes the panel here, so quitting alone has to give the pause back.
    scene.engine.runtime().Quit();
    EXPECT_FALSE(GameTime::paused());
}

TEST(DebugPanel, StartsShownWhenTheSettingsSaySo) {
    PanelScene scene;
    // Must be set before Build, since the panel wakes inside it and decides there whether to open.
    scene.settings().startsShown = true;
    scene.Build();
    EXPECT_TRUE(scene.panel->shown());
    EXPECT_TRUE(GameTime::paused());
    scene.panel->OnClosePressed();
    // Holds within the frame of the closing and ends with the next one.
    EXPECT_TRUE(scene.panel->shownRecently());
    scene.engine.StepFrame(0.25f);
    EXPECT_FALSE(scene.panel->shownRecently());
}

// Names come back in child order, so one comparison covers both what was built and where it
// stands.
std::vector<std::string> ChildNames(const Engine::Transform& parent) {
    std::vector<std::string> names;
    for (const Engine::Transform* child : parent.children()) names.push_back(child->name());
    return names;
}

TEST(DebugPanel, BuildsTabsGroupedByTabAndOrderedByPriority) {
    PanelScene scene;
    scene.AddPage("Toolkit", "common", "BUILD_MODES", -1.0f);
    scene.AddPage("FrameworkA", "Framework", "Levels", -0.5f);
    scene.AddPage("Disabled", "common", "OFF", -1.0f);
    scene.AddPage("GameWhole", "Game", "", 0.0f);
    scene.AddPage("GameInCommon", "common", "Cheats", 0.0f);
    scene.AddPage("FrameworkB", "Framework", "Money", 0.0f);
    // An empty slot in the list of pages must be skipped and must not stop the pages around it.
    scene.settings().itemViews.emplace_back(nullptr);
    scene.settings().disabledModules = {"OFF", "off-by-case"};
    scene.Build();

    // The calls follow the order in which pages were added and leave out the disabled module. The
    // names carry no "(Clone)", so the calls reach the page templates and not copies of them.
    EXPECT_EQ(DebugTests::TestPage::panelAwakeCalls,
              (std::vector<std::string>{"Toolkit", "FrameworkA", "GameWhole", "GameInCommon", "FrameworkB"}));
    ASSERT_EQ(scene.panel->shownTabs.size(), 3u);
    std::vector<std::string> buttons;
    for (const auto& button : scene.tabView->tabButtons) buttons.push_back(button->name());
    // Taken by the lowest priority among its pages, Game has 0, Framework -0.5 and common -1, and
    // the buttons run in that falling order.
    EXPECT_EQ(buttons, (std::vector<std::string>{"GameTabButton", "FrameworkTabButton", "commonTabButton"}));

    // Nothing is built while the panel is closed; opening it builds the start tab only.
    EXPECT_FALSE(scene.panel->shownTabs[0]->items.has_value());
    scene.panel->OnOpenPressed();
    const auto& gameTab = *scene.panel->shownTabs[0];
    EXPECT_TRUE(gameTab.gameObject().activeSelf());
    ASSERT_TRUE(gameTab.items.has_value());
    EXPECT_FALSE(scene.panel->shownTabs[2]->items.has_value());
    // The one page of this tab has no module name, so it fills the single parent and the list with
    // headers stays off.
    EXPECT_TRUE(gameTab.singleItemParent->gameObject().activeSelf());
    EXPECT_FALSE(gameTab.multipleItemsParentSceneObject->activeSelf());
    EXPECT_EQ(ChildNames(*gameTab.singleItemParent), (std::vector<std::string>{"GameWhole(Clone)"}));

    scene.tabView->SetShownTab(2);
    const auto& common = *scene.panel->shownTabs[2];
    const Engine::Transform& list = *common.multipleItemsParentTransform;
    // Each page follows a header with its module name, and within the tab the lower priority comes
    // first: Toolkit with -1, then GameInCommon with 0.
    EXPECT_EQ(ChildNames(list),
              (std::vector<std::string>{"Header(Clone)", "Toolkit(Clone)", "Header(Clone)", "GameInCommon(Clone)"}));
    EXPECT_EQ(
        list.GetChild(0).gameObject().GetComponent<HalvernTools::DebugTools::DebugPanelItemHeader>()->header->text,
        "BUILD_MODES");
    EXPECT_EQ(
        list.GetChild(2).gameObject().GetComponent<HalvernTools::DebugTools::DebugPanelItemHeader>()->header->text,
        "Cheats");

    // Showing a tab again keeps what was built.
    scene.tabView->SetShownTab(0);
    scene.tabView->SetShownTab(2);
    // Two pages and two headers make four children; building the tab again would have made eight.
    EXPECT_EQ(list.childCount(), 4);
}

TEST(DebugPanel, WholeTabPageWithCompanyShowsOnlyTheFirst) {
    TestSupport::LogCapture log;
    PanelScene scene;
    scene.AddPage("Solo1", "Solo", "", 0.0f);
    scene.AddPage("Solo2", "Solo", "Other", 0.0f);
    scene.Build();
    scene.panel->OnOpenPressed();
    const auto& tab = *scene.panel->shownTabs[0];
    ASSERT_TRUE(tab.items.has_value());
    // Solo1 has no module and claims the whole tab, so Solo2 is not built, and the log names both
    // pages.
    EXPECT_EQ(tab.items->size(), 1u);
    EXPECT_TRUE(log.Contains("Debug panel tab Solo should have only one tab, but has Solo1, Solo2"));
}

TEST(LanscapeDebugPanelView, TurnsOnceOnALandscapeScreen) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool turns;
    };
    // The square row fixes the boundary: equal width and height count as landscape.
    const Case cases[] = {{"portrait", 1080, 1920, false},
                          {"landscape", 1920, 1080, true},
                          {"square", 1000, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine{DebugTests::Options()};
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height) - 100.0f});
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        engine.StepFrame();
        Engine::RectTransform& rect = TestSupport::MakeRect("Panel", canvas.rectTransform());
        Engine::GameObject& masked = TestSupport::MakeRect("Masked", rect).gameObject();
        Engine::RectMask& mask = masked.AddComponent<Engine::RectMask>();
        // The mask sits on an inactive child to show that Init reaches those as well. It is
        // switched off in the portrait case too.
        masked.SetActive(false);
        // Kept inactive while the component is added, so that its first enabling happens at the
        // SetActive(true) below.
        rect.gameObject().SetActive(false);
        auto& view = rect.gameObject().AddComponent<HalvernTools::DebugTools::LanscapeDebugPanelView>();
        rect.gameObject().SetActive(true);
        HalvernTools::DebugTools::LanscapeDebugPanelView::Init(rect);
        EXPECT_FALSE(mask.enabled());

        EXPECT_EQ(view.rotated, c.turns);
        const Engine::Vector3 turned = rect.localRotation().eulerAngles();
        EXPECT_NEAR(turned.z, c.turns ? 90.0f : 0.0f, 1e-3f);
        if (c.turns) {
            const float w = canvas.rectTransform().rect().width;
            const float h = canvas.rectTransform().rect().height;
            // The turned rectangle spans h along x, shifted by 50, and w - 100 along y, centred.
            // For a canvas of 1920 by 1080 units the upper offsets are 590 and 910 and the lower
            // ones -490 and -910.
            EXPECT_NEAR(rect.offsetMax().x, h / 2.0f + 50.0f, 1e-3f);
            EXPECT_NEAR(rect.offsetMax().y, (w - 100.0f) / 2.0f, 1e-3f);
            EXPECT_NEAR(rect.offsetMin().x, 50.0f - h / 2.0f, 1e-3f);
            EXPECT_NEAR(rect.offsetMin().y, -(w - 100.0f) / 2.0f, 1e-3f);
        }
        // Enabling the view a second time would bring the angle to 180 if it turned again.
        rect.gameObject().SetActive(false);
        rect.gameObject().SetActive(true);
        EXPECT_NEAR(rect.localRotation().eulerAngles().z, c.turns ? 90.0f : 0.0f, 1e-3f) << "turns only once";
    }
}

}  // namespace
