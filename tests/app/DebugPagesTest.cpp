// The developer tools' pages as they ship, over the running garden: every template loads with its
// references in place, and the pages change the real scene and give it back whole.

#include "tests/app/DebugPagesTest.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/DebugScenePerformance.h"
#include "debug/PerformanceBudgetDebugView.h"
#include "debug/SceneDisablingView.h"
#include "engine/core/Camera.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/PomvaleRoot.h"
#include "game/debug/PomvaleDebugPanelTab.h"
#include "game/levels/PomvaleMoneyController.h"
#include "kit/scene/CameraSwitch.h"
#include "kit/scene/ThemeSet.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"

namespace {

using namespace HalvernTools::DebugTools;

// GoogleTest builds a new fixture object for each test, so each body starts with its own engine
// and a garden that has already run ten frames. The tests then show a page and work on the live
// scene through it.
class DebugPages : public testing::Test {
protected:
    void SetUp() override {
        // ShowPage only builds a canvas and a page and loads no scene, so the garden has to be
        // running before a test body calls it. A failed assertion in SetUp keeps the body from
        // running, which is why the bodies use root without testing it again.
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0));
        engine.StepFrames(10);
        root = Pomvale::PomvaleRoot::instance();
        ASSERT_NE(root, nullptr);
    }
    // The page's button of that path, pressed.
    void Press(const AppTests::PageOverGarden& shown, const std::string& path) {
        // The path is relative to the page's own transform, with slashes between child names. A
        // failed assertion here returns from this helper only, so the calling test carries on with
        // its next line.
        Engine::Transform* found = shown.page->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        Engine::Button* button = found->gameObject().GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Invoke goes straight to the click handlers without any pointer, so a button on a hidden
        // part of the page would answer too. This check keeps a test from pressing something that
        // a player could not see.
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << path;
        button->onClick.Invoke();
    }

    TestSupport::EngineFixture engine{AppTests::GameSceneOptions()};
    Pomvale::PomvaleRoot* root = nullptr;
};

// Every page runs the same check in the one engine: load, step, look for errors, remove.
// SCOPED_TRACE puts the template's name into each failure message.
TEST_F(DebugPages, EveryTemplateLoadsWithItsReferences) {
    const char* const pages[] = {"PerformanceDebugView",     "TargetFrameRateDebugView", "ChromaKeyDebugView",
                                 "PomvaleDebugPanelTab",     "TouchesDebugView",         "ShareDebugView",
                                 "InternetDebugView",        "WindowsDebugView",         "AdsDebugView",
                                 "RateAppAdvancedDebugView", "LocalizationDebugView"};
    for (const char* name : pages) {
        SCOPED_TRACE(name);
        // The capture starts before ShowPage, so errors from loading and instantiating count as
        // well as those from the three frames. A new one per page keeps one page's errors out of
        // the next page's result.
        TestSupport::LogCapture log;
        const AppTests::PageOverGarden shown = AppTests::ShowPage(name);
        // ShowPage leaves page null when no template of that name can be loaded.
        ASSERT_NE(shown.page, nullptr);
        engine.StepFrames(3);
        EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
        EXPECT_NE(shown.page->GetComponent<DebugPanelItemView>(), nullptr);
        // The page hangs below this canvas, so the canvas object is what has to go. Otherwise the
        // pages would pile up over the garden, and a later one would run beside the earlier ones.
        Engine::Runtime::Current().Destroy(&shown.canvas->gameObject());
        engine.StepFrames(1);
    }
}

TEST_F(DebugPages, ThePerformancePageShowsTheGardensFigures) {
    const AppTests::PageOverGarden shown = AppTests::ShowPage("PerformanceDebugView");
    // At the 60 frames a second that the label must show, 90 frames are 1.5 seconds of game time.
    // One such frame lasts 16.67 ms, which the label rounds to 17.
    engine.StepFrames(90);
    const auto* view = shown.page->GetComponentInChildren<PerformanceBudgetDebugView>();
    ASSERT_NE(view, nullptr);
    EXPECT_THAT(view->stateLabel->text, testing::StartsWith("template shown/budget (simulated)\nCPU speed = "));
    EXPECT_THAT(view->stateLabel->text, testing::HasSubstr("\nfps = 60, dt = 17ms\nCPU "));
    const auto* canvases = shown.page->GetComponentInChildren<DebugCanvasPerformance>();
    ASSERT_NE(canvases, nullptr);
    // MatchesRegex has to match the whole text, so nothing may stand before or after the two
    // counts. The counts themselves stay open, because they depend on what the garden holds.
    EXPECT_THAT(canvases->status->text, testing::MatchesRegex("[0-9]+ canvases, [0-9]+ enabled"));
    const Engine::Transform* stats = shown.page->transform().Find("Stats");
    ASSERT_NE(stats, nullptr);
    EXPECT_THAT(stats->gameObject().GetComponent<Engine::Label>()->text,
                testing::StartsWith("graphicsDeviceType=Null\n"));
}

// Controllers and scripts are switched off in turn, with the root's own clock as the witness that
// the game stands still or runs. At the end the money, the number of components and the config
// components must be as they were.
TEST_F(DebugPages, ScriptsAndControllersGoOffAndComeBackWithNothingLost) {
    const AppTests::PageOverGarden shown = AppTests::ShowPage("PerformanceDebugView");
    engine.StepFrames(2);
    const double money = root->money->amount();
    // Both counts are taken with the page already up, so its own components appear in each and
    // cancel out.
    const int componentsBefore =
        static_cast<int>(Engine::Runtime::Current().FindObjectsOfType<Engine::Component>(true).size());

    Press(shown, "Controllers/DisableControllers");
    // The time is read after the press, so the 20 frames that follow must add nothing to it. After
    // enabling, the same value serves as the lower bound.
    const float rootTime = root->time();
    engine.StepFrames(20);
    EXPECT_FLOAT_EQ(root->time(), rootTime);
    Press(shown, "Controllers/EnableControllers");
    engine.StepFrames(20);
    EXPECT_GT(root->time(), rootTime);

    Press(shown, "Scripts/DisableScripts");
    EXPECT_FALSE(root->enabled());
    const auto* scripts = shown.page->GetComponentInChildren<DebugComponentsPerformance>();
    // The size is copied while the scripts are off, before the enabling press can change the list.
    // More than 20 is a floor that shows the garden's scripts were reached, not an exact figure.
    const std::size_t switchedOff = scripts->disabled.size();
    EXPECT_GT(switchedOff, 20u);
    EXPECT_TRUE(shown.page->GetComponentInChildren<PerformanceBudgetDebugView>()->enabled())
        << "the page keeps working";
    engine.StepFrames(20);
    Press(shown, "Scripts/EnableScripts");
    EXPECT_TRUE(root->enabled());
    EXPECT_TRUE(scripts->componentsEnabled());
    engine.StepFrames(20);
    // The amounts are compared exactly, so neither the pause nor the 20 frames after it may earn
    // or spend anything.
    EXPECT_EQ(root->money->amount(), money);
    EXPECT_EQ(static_cast<int>(Engine::Runtime::Current().FindObjectsOfType<Engine::Component>(true).size()),
              componentsBefore);
    for (const auto* component : Engine::Runtime::Current().FindObjectsOfType<Pomvale::PomvaleGeneralConfig>(true)) {
        EXPECT_TRUE(component->enabled());
    }
}

TEST_F(DebugPages, TheGardensCanvasAndCameraGoOffAndOn) {
    const AppTests::PageOverGarden shown = AppTests::ShowPage("PerformanceDebugView");
    engine.StepFrames(2);
    // A path names the page's section that holds a Selector and an On toggle, and item is the
    // garden object looked for among the Selector's options.
    struct Case {
        const char* path;
        std::string item;
    };
    for (const Case& c : {Case{"Canvases", "Canvas"}, Case{"Cameras", "CameraRig"}}) {
        SCOPED_TRACE(c.item);
        Engine::Transform* holder = shown.page->transform().Find(c.path);
        ASSERT_NE(holder, nullptr);
        auto* dropdown = holder->Find("Selector")->gameObject().GetComponent<Engine::Dropdown>();
        auto* toggle = holder->Find("On")->gameObject().GetComponent<Engine::Toggle>();
        // An option's text carries its state, as in "Canvas on", so the search also demands that
        // the item is on at the start. The index stays -1 when there is no such option, and the
        // assertion below stops the test before it is used.
        int index = -1;
        for (std::size_t i = 0; i < dropdown->options.size(); ++i) {
            if (dropdown->options[i].text == c.item + " on") index = static_cast<int>(i);
        }
        ASSERT_GE(index, 0) << testing::PrintToString(dropdown->options.size());
        // The selection first moves elsewhere, so that the second call is a change of value even
        // if the item was selected already. For index 0 the detour goes through 1, for any other
        // index through 0.
        dropdown->SetValue(index == 0 ? 1 : 0);
        dropdown->SetValue(index);
        ASSERT_TRUE(toggle->isOn());
        toggle->SetIsOn(false);
        // The option is rewritten at the same index, so the list must keep its order while an item
        // is switched.
        EXPECT_EQ(dropdown->options[static_cast<std::size_t>(index)].text, c.item + " off");
        engine.StepFrames(5);
        toggle->SetIsOn(true);
        EXPECT_EQ(dropdown->options[static_cast<std::size_t>(index)].text, c.item + " on");
        engine.StepFrames(5);
    }
    EXPECT_NE(Engine::Camera::main(), nullptr);
}

TEST_F(DebugPages, TheGamesPageStepsTheGardensCameras) {
    HcUtils::CameraSwitch* cameras = HcUtils::CameraSwitch::instance();
    ASSERT_NE(cameras, nullptr);
    const int count = static_cast<int>(cameras->cameras.size());
    // This also guards the remainders below, where a count of zero would be a division by zero.
    ASSERT_GT(count, 0);
    const AppTests::PageOverGarden shown = AppTests::ShowPage("PomvaleDebugPanelTab", 0.3f);
    engine.StepFrames(2);
    const int start = Pomvale::PomvaleGeneralConfig::instance()->CameraIndex;
    Press(shown, "Next");
    // The step wraps at the end: with 4 cameras, index 3 goes on to 0.
    EXPECT_EQ(Pomvale::PomvaleGeneralConfig::instance()->CameraIndex, (start + 1) % count);
    Press(shown, "Previous");
    Press(shown, "Previous");
    // One step forward and two back leave the index one before the start. Adding count first keeps
    // the left side from going negative, since -1 % 4 is -1 in C++: from 0 with 4 cameras, (0 + 4
    // - 1) % 4 is 3.
    EXPECT_EQ(Pomvale::PomvaleGeneralConfig::instance()->CameraIndex, (start + count - 1) % count);
    const int active = Pomvale::PomvaleGeneralConfig::instance()->CameraIndex;
    EXPECT_TRUE(cameras->cameras[static_cast<std::size_t>(active)]->gameObject().activeSelf());
    EXPECT_EQ(shown.page->transform().Find("CameraIndex")->gameObject().GetComponent<Engine::Label>()->text,
              std::to_string(active));
}

TEST_F(DebugPages, TheGamesPageSwitchesTheGardensThemeSets) {
    const AppTests::PageOverGarden shown = AppTests::ShowPage("PomvaleDebugPanelTab", 0.3f);
    engine.StepFrames(2);
    const auto* tab = shown.page->GetComponent<Pomvale::PomvaleDebugPanelTab>();
    ASSERT_NE(tab, nullptr);
    TestSupport::LogCapture log;
    // Whichever set is active at first, at least two of the three presses change it, and set 1 is
    // also reached by coming back from set 0.
    for (const int set : {1, 0, 1}) {
        SCOPED_TRACE(set);
        Press(shown, "Set" + std::to_string(set));
        EXPECT_EQ(HcUtils::ThemeSet::activeSet, set);
        // The buttons are indexed by set number, so the one just pressed must be the one marked
        // green.
        EXPECT_EQ(tab->skinSetButtons[static_cast<std::size_t>(set)]->colors.normalColor, Engine::Color::green);
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(DebugPages, TheSceneBrowserListsTheGardensRoots) {
    const AppTests::PageOverGarden shown = AppTests::ShowPage("ChromaKeyDebugView");
    engine.StepFrames(2);
    const auto* browser = shown.page->GetComponentInChildren<SceneDisablingView>();
    ASSERT_NE(browser, nullptr);
    std::vector<std::string> names;
    for (const auto& listed : browser->roots) names.push_back(listed->gameObject().name());
    EXPECT_THAT(names, testing::Contains("PagesCanvas"));
    EXPECT_GT(names.size(), 5u);
    // The browser sits under this canvas, so switching the canvas off would take away the means to
    // switch it on again.
    EXPECT_TRUE(browser->IsProtected(shown.canvas->transform()));
}

TEST_F(DebugPages, TheFrameRatePageSetsTheTargetRate) {
    const AppTests::PageOverGarden shown = AppTests::ShowPage("TargetFrameRateDebugView", 0.4f);
    engine.StepFrames(2);
    // The text only fills the field, and the press on Set applies it. The rate must then show up
    // both in the application and in the page's label.
    shown.page->transform()
        .Find("TargetFrameRate/Input")
        ->gameObject()
        .GetComponent<Engine::InputField>()
        ->SetText("45");
    Press(shown, "TargetFrameRate/Set");
    EXPECT_EQ(Engine::Application::targetFrameRate(), 45);
    EXPECT_EQ(shown.page->transform().Find("TargetFrameRate/Current")->gameObject().GetComponent<Engine::Label>()->text,
              "TgtFrameRate = 45");
}

}  // namespace
