/*
 * Checks the debug tools for frame rate, vsync, resolution, artificial sleeps and named
 * stopwatches against a running test engine. A test builds a ToolsScene, makes the controls it
 * needs on the scene's canvas and hands them to the view under test in the lambda given to Awoken.
 * It then types, presses or picks a value through the control and compares the engine setting, the
 * text shown and the captured log. The sleep time and the stopwatch's clock and totals are static,
 * so the tests using them put them back themselves.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/DebugSleeps.h"
#include "debug/FrameRateViews.h"
#include "debug/ResolutionViews.h"
#include "debug/ShowFPS.h"
#include "debug/StopWatchByName.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Dropdown.h"
#include "support/LogCapture.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using namespace HalvernTools::DebugTools;
using DebugTests::Awoken;
using testing::ElementsAre;

// Members are built in the order declared, so engine must stay above canvas: making a canvas needs
// the running engine.
struct ToolsScene {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();

    // The makers return references to components owned by their game objects, not by this struct.
    Engine::Label& MakeLabel(const std::string& name) {
        return TestSupport::MakeRect(name, canvas.transform()).gameObject().AddComponent<Engine::Label>();
    }
    Engine::InputField& MakeInput(const std::string& name) {
        return TestSupport::MakeImageRect(name, canvas.transform()).gameObject().AddComponent<Engine::InputField>();
    }
    Engine::Button& MakeButton(const std::string& name) {
        return TestSupport::MakeImageRect(name, canvas.transform()).gameObject().AddComponent<Engine::Button>();
    }
    Engine::Dropdown& MakeDropdown(const std::string& name) {
        return TestSupport::MakeImageRect(name, canvas.transform()).gameObject().AddComponent<Engine::Dropdown>();
    }
    std::vector<std::string> Options(const Engine::Dropdown& dropdown) {
        std::vector<std::string> texts;
        for (const auto& option : dropdown.options) texts.push_back(option.text);
        return texts;
    }
};

// Feeds frame lengths by hand with a matching clock, so the expected rate does not depend on how
// fast the test machine runs.
TEST(ShowFPS, CountsTheFramesOfTheLastThreeSeconds) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> frames;   // count, seconds each
        int fps;
    };
    // The rate is frames divided by their time, with the fraction dropped. In the mix, 100 frames
    // of 0.01 s and 100 of 0.02 s fill exactly 3 s, and 200 / 3 = 66.7 shows as 66. Frames of zero
    // length must give 0 instead of a division by zero.
    const Case cases[] = {
        {"steady 20 ms frames", {{200, 0.02f}}, 50},
        {"slow frames are forgotten after 3 s", {{10, 0.5f}, {200, 0.02f}}, 50},
        {"a mix: the newest 3 s only", {{100, 0.01f}, {100, 0.02f}}, 66},
        {"no time at all", {{10, 0.0f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolsScene scene;
        Engine::Label& label = scene.MakeLabel("Fps");
        ShowFPS& counter = Awoken<ShowFPS>("Counter", [&label](ShowFPS& fps) { fps.text._text = &label; });
        float now = 0.0f;
        for (const auto& [count, seconds] : c.frames) {
            for (int i = 0; i < count; ++i) {
                now += seconds;
                counter.AddFrame(seconds, now);
            }
        }
        // The next computation sees every frame added so far.
        counter.updateTime = 0.0f;
        // This extra frame triggers the computation while the clock stays put. Counted in full,
        // the mix becomes 201 frames in 3.02 s, about 66.6, so the expected 66 still holds.
        counter.AddFrame(c.frames.back().second, now);
        EXPECT_EQ(counter.fps, c.fps);
        EXPECT_EQ(label.text, "FPS=" + std::to_string(c.fps));
        float kept = 0.0f;
        for (const float dt : counter.dts) kept += dt;
        // The kept frames may overrun the window by one frame at most, here 3.02 s for frames of
        // 0.02 s.
        EXPECT_LE(kept, 3.0f + c.frames.back().second);
    }
}

// No label is set on this counter, so it must also count without one.
TEST(ShowFPS, RunsOnRealFramesAndItsToggleShowsIt) {
    ToolsScene scene;
    Engine::Toggle& toggle =
        TestSupport::MakeImageRect("Toggle", scene.canvas.transform()).gameObject().AddComponent<Engine::Toggle>();
    Engine::GameObject& shown = TestSupport::MakeRect("Shown", scene.canvas.transform()).gameObject();
    ShowFPS& counter = Awoken<ShowFPS>("Counter", [&](ShowFPS& fps) {
        fps.fpsToggle = &toggle;
        fps.showFPSParent = &shown;
    });
    // Four seconds outlast the 3 s window, and frames of 0.02 s give 1 / 0.02 = 50.
    scene.engine.StepSeconds(4.0f, 0.02f);
    EXPECT_EQ(counter.fps, 50);
    EXPECT_FALSE(shown.activeSelf()) << "the toggle starts off";
    toggle.SetIsOn(true);
    EXPECT_TRUE(shown.activeSelf());
}

TEST(TargetFrameRateView, SetsTheRateFromItsInput) {
    struct Case {
        const char* typed;
        int rate;
        std::vector<std::string> infos;
    };
    // Spaces around a number are accepted. Words, empty text and fractions leave the rate at -1
    // and write no log line, not even an error.
    const Case cases[] = {
        {"30", 30, {"change targetFrameRate from -1 to 30"}},
        {" 120 ", 120, {"change targetFrameRate from -1 to 120"}},
        {"fast", -1, {}},
        {"", -1, {}},
        {"12.5", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ToolsScene scene;
        Engine::Label& curr = scene.MakeLabel("Curr");
        Engine::InputField& input = scene.MakeInput("Input");
        Engine::Button& set = scene.MakeButton("Set");
        Awoken<TargetFrameRateView>("Rate", [&](TargetFrameRateView& view) {
            view.curr = &curr;
            view.input = &input;
            view.set = &set;
        });
        EXPECT_EQ(curr.text, "TgtFrameRate = -1");
        // Capturing starts after the view is built, so the expected lines come from the press
        // alone.
        TestSupport::LogCapture log;
        input.SetText(c.typed);
        set.onClick.Invoke();
        EXPECT_EQ(Engine::Application::targetFrameRate(), c.rate);
        EXPECT_EQ(curr.text, "TgtFrameRate = " + std::to_string(c.rate));
        EXPECT_EQ(log.Infos(), c.infos);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(VSyncView, OffersFiveCountsAndSetsTheChosenOne) {
    ToolsScene scene;
    // Set before the view wakes, because the dropdown must open on the count already in use.
    Engine::QualitySettings::SetVSyncCount(2);
    Engine::Dropdown& dropdown = scene.MakeDropdown("VSync");
    Awoken<VSyncView>("VSyncView", [&dropdown](VSyncView& view) { view.view = &dropdown; });
    EXPECT_THAT(scene.Options(dropdown), ElementsAre("Don't VSync", "VSync 1", "VSync 2", "VSync 3", "VSync 4"));
    EXPECT_EQ(dropdown.value(), 2);
    TestSupport::LogCapture log;
    dropdown.SetValue(0);
    EXPECT_EQ(Engine::QualitySettings::vSyncCount(), 0);
    dropdown.SetValue(4);
    EXPECT_EQ(Engine::QualitySettings::vSyncCount(), 4);
    // The second line starts from 0, not 2: the old count is read at each change, not remembered
    // from when the view opened.
    EXPECT_THAT(log.Infos(), ElementsAre("change vSyncCount from 2 to 0", "change vSyncCount from 0 to 4"));
}

TEST(ResolutonView, ListsTheScreenAndSevenSmallerSteps) {
    ToolsScene scene;
    Engine::Dropdown& dropdown = scene.MakeDropdown("Resolutions");
    Awoken<ResolutonView>("ResolutionView", [&dropdown](ResolutonView& view) { view.view = &dropdown; });
    // Each step is two thirds of the one before, rounded down, and not a fraction of the full
    // size. The height goes 1280, 853, 568, 378; taking 8/27 and then 16/81 of 1920 directly would
    // give 379 for the fifth entry.
    EXPECT_THAT(scene.Options(dropdown),
                ElementsAre("1080 x 1920 @ 60Hz", "720 x 1280 @ 60Hz", "480 x 853 @ 60Hz", "320 x 568 @ 60Hz",
                            "213 x 378 @ 60Hz", "142 x 252 @ 60Hz", "94 x 168 @ 60Hz", "62 x 112 @ 60Hz"));
    EXPECT_EQ(dropdown.value(), 0);
    TestSupport::LogCapture log;
    dropdown.SetValue(2);
    EXPECT_EQ(Engine::Screen::currentResolution(), (Engine::Resolution{480, 853, 60}));
    EXPECT_THAT(log.Infos(), ElementsAre("change resolution from 1080 x 1920 @ 60Hz to 480 x 853 @ 60Hz"));
}

TEST(ResolutionsDropdown, OffersWhatTheScreenReports) {
    ToolsScene scene;
    // The list must be in place before the dropdown's view wakes and fills its options from it.
    Engine::Runtime::Current().screen().displayResolutions = {{1920, 1080, 60}, {1280, 720, 75}};
    Engine::Dropdown& dropdown = scene.MakeDropdown("Supported");
    Awoken<ResolutionsDropdown>("Supported", [&dropdown](ResolutionsDropdown& view) { view.dropdown = &dropdown; });
    EXPECT_THAT(scene.Options(dropdown), ElementsAre("1920x1080 60Hz", "1280x720 75Hz"));
    TestSupport::LogCapture log;
    dropdown.SetValue(1);
    EXPECT_EQ(Engine::Screen::width(), 1280);
    EXPECT_EQ(Engine::Screen::height(), 720);
    EXPECT_THAT(log.Infos(), ElementsAre("Resolution changed to 1280x720 75Hz"));
}

TEST(DebugShowResolution, ShowsItsCanvasOrTheScreen) {
    ToolsScene scene;
    Engine::Label& label = scene.MakeLabel("Size");
    Awoken<DebugShowResolution>("Screen", [&label](DebugShowResolution& view) { view.text = &label; });
    EXPECT_EQ(label.text, "1080x1920");
    // At scale 2 the canvas measures 540 x 960 units, so the view has to multiply by the scale to
    // show 1080x1920 again.
    scene.canvas.SetScaleFactor(2.0f);
    scene.canvas.ApplyScreen();
    Awoken<DebugShowResolution>("Canvas", [&](DebugShowResolution& view) {
        view.text = &label;
        view.canvas = &scene.canvas;
    });
    EXPECT_EQ(label.text, "1080x1920") << "canvas units times its scale are pixels";
}

TEST(DebugSleeps, SettingASleepMakesTheSleeperOnce) {
    struct Case {
        const char* typed;
        int sleep;
        bool logged;
    };
    // A typed 0 is a valid value and is logged although nothing changes, while text that is no
    // number is ignored silently. Values above the limit are cut to maxSleepMS.
    const Case cases[] = {{"5", 5, true}, {"0", 0, true}, {"slow", 0, false}, {"99999", DebugSleeps::maxSleepMS, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ToolsScene scene;
        // The sleep time outlives the scene, so it is cleared before the view reads it and again
        // after the case.
        DebugSleeps::SetSleepMS(0);
        Engine::Label& curr = scene.MakeLabel("Curr");
        Engine::InputField& input = scene.MakeInput("Input");
        Engine::Button& set = scene.MakeButton("Set");
        Awoken<DebugSleepsView>("Sleeps", [&](DebugSleepsView& view) {
            view.curr = &curr;
            view.input = &input;
            view.set = &set;
        });
        EXPECT_EQ(curr.text, "sleep = 0");
        TestSupport::LogCapture log;
        input.SetText(c.typed);
        set.onClick.Invoke();
        EXPECT_EQ(DebugSleeps::sleepMS(), c.sleep);
        EXPECT_EQ(curr.text, "sleep = " + std::to_string(c.sleep));
        EXPECT_EQ(log.Infos().size(), c.logged ? 1u : 0u);
        // The sleeper object is made only for a sleep above zero; the cases for 0 and for bad text
        // must leave none behind.
        EXPECT_EQ(DebugSleeps::instance() != nullptr, c.sleep > 0);
        DebugSleeps::SetSleepMS(0);
    }
}

TEST(DebugSleeps, ZeroStopsSleepingButKeepsTheSleeper) {
    ToolsScene scene;
    DebugSleeps::SetSleepMS(1);
    DebugSleeps* sleeper = DebugSleeps::instance();
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(sleeper->gameObject().name(), "DebugSleeps");
    DebugSleeps::SetSleepMS(2);
    EXPECT_EQ(DebugSleeps::instance(), sleeper) << "made once";
    DebugSleeps::SetSleepMS(0);
    // Runs a frame with the sleep at 0, to show that the sleeper does not remove itself when idle.
    scene.engine.StepFrame(0.1f);
    EXPECT_EQ(DebugSleeps::instance(), sleeper);
    EXPECT_EQ(Engine::Runtime::Current().FindObjectsOfType<DebugSleeps>().size(), 1u);
}

// Time comes from a hand-moved tick counter with 10'000 ticks to the millisecond.
TEST(StopWatchByName, AddsRunsUpAndKeepsTotalsThroughMisuse) {
    ToolsScene scene;
    std::int64_t now = 0;
    StopWatchByName::tickSource = [&now] { return now; };
    StopWatchByName::Clear();
    TestSupport::LogCapture log;
    EXPECT_EQ(StopWatchByName::GetMs("load"), -1) << "never stopped";
    StopWatchByName::Start("load");
    now += 25'000;   // 2.5 ms
    StopWatchByName::Start("load");   // misuse: keeps the first start
    now += 25'000;
    // Ends load and begins draw at the same tick. load ran 50'000 ticks, 5 ms; had the second
    // Start replaced the first, it would be half that.
    StopWatchByName::StopStart("load", "draw");
    EXPECT_EQ(StopWatchByName::GetMs("load"), 5);
    EXPECT_TRUE(StopWatchByName::IsStarted("draw"));
    now += 120'000;
    StopWatchByName::Stop("draw");
    StopWatchByName::Stop("draw");    // misuse: not running
    StopWatchByName::Stop("never");   // misuse: never started
    StopWatchByName::Start("load");
    // The run still ends and is counted, but adds nothing: load stays at 5 ms and its count
    // becomes 2.
    now -= 10'000'000;                // a clock set back counts as no time
    StopWatchByName::Stop("load");
    EXPECT_EQ(StopWatchByName::GetMs("load"), 5);
    EXPECT_EQ(StopWatchByName::GetMs("never"), -1);
    // One error each for the repeated Start, the second Stop of draw and the Stop of a name never
    // started. The clock going back is not an error.
    EXPECT_EQ(log.Errors().size(), 3u);
    const std::vector<StopWatchByName::Entry> data = StopWatchByName::GetData();
    // The failed Stop of never must not create an entry.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].name, "draw");
    EXPECT_EQ(data[0].ms, 12);
    EXPECT_EQ(data[1].count, 2);
    StopWatchByName::Log();
    EXPECT_THAT(log.Infos(), ElementsAre("draw 0.012s x1\nload 0.005s x2"));
    StopWatchByName::Clear();
    StopWatchByName::Log();
    EXPECT_EQ(log.Infos().back(), "NoItems");
    // The lambda refers to the local now, so it must not stay installed once this test returns.
    StopWatchByName::tickSource = nullptr;
}

}  // namespace
