/*
 * Checks the performance page and the statistics view by stepping frames of a chosen length and
 * reading the text of their labels. PageScene prepares budgets, templates and a known CPU speed
 * before it creates the page, so most page tests start without a calibration. The calibration test
 * instead starts with an unknown speed and a counting clock, which makes its result exact. Input
 * tests set a field's text, call the page's handler and then look at the settings, the template
 * counts and the logged messages.
 */
#include "debug/PerformanceBudgetDebugView.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/PerformanceStatsView.h"
#include "support/LogCapture.h"
#include "support/Sanitizers.h"
#include "tests/debug/PerformanceTestScene.h"

namespace {

using namespace HalvernTools::DebugTools;
using DebugTests::Awoken;
using testing::ElementsAre;
using testing::HasSubstr;

// Splits at line breaks and keeps empty pieces: a text with n breaks gives n + 1 lines, so a break
// at the end adds one empty line, and an empty text gives a single empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The Performance page's view with its inputs, a frame-rate counter and a calibrated speed.
struct PageScene : DebugTests::PerformanceScene {
    Engine::Canvas& canvas = TestSupport::MakeCanvas("Panel");
    Engine::Label& state =
        TestSupport::MakeRect("State", canvas.transform()).gameObject().AddComponent<Engine::Label>();
    Engine::InputField& name = MakeInput("Name");
    Engine::InputField& count = MakeInput("Count");
    Engine::InputField& distance = MakeInput("Distance");
    ShowFPS& fps = Awoken<ShowFPS>("Fps", [](ShowFPS&) {});
    PerformanceBudgetDebugView* view = nullptr;

    explicit PageScene(double speed = 5000.0) {
        DebugPerformanceLocalSettings::instance().cpuSpeed = speed;
        // Each budget is a template name, the budgeted number and the simulated number. Two real
        // trees are added below and no real coin, so the page starts at "Tree 2/4 (0)" and "Coin
        // 2/10 (2)", where both coins are simulated.
        settings().templatesBudget = {{"Tree", 4, 0}, {"Coin", 10, 2}};
        AddTemplate("Tree");
        AddTemplate("Coin");
        AddInstance("Tree");
        AddInstance("Tree");
        view = &Awoken<PerformanceBudgetDebugView>(
            "Performance",
            [this](PerformanceBudgetDebugView& page) {
                page.fps = &fps;
                page.stateLabel = &state;
                page.templateNameInput = &name;
                page.templateSimulatedCountInput = &count;
                page.templateSimulatedDistanceInput = &distance;
            },
            &canvas.transform());
    }
    Engine::InputField& MakeInput(const std::string& inputName) {
        return TestSupport::MakeImageRect(inputName, canvas.transform())
            .gameObject()
            .AddComponent<Engine::InputField>();
    }
};

TEST(PerformanceBudgetDebugView, TheStateTextListsCountsBudgetsAndTheSpeed) {
    PageScene scene;
    // Steps of 0.02 seconds give the expected 50 frames a second and 20 ms. The CPU figure is
    // matched only as a number, while its budget and its simulated load are both 0.
    scene.engine.StepSeconds(1.5f, 0.02f);
    // Two simulated coins stand in front of the camera since the page was shown.
    EXPECT_THAT(Lines(scene.state.text),
                ElementsAre("template shown/budget (simulated)", "Coin 2/10 (2)", "Tree 2/4 (0)",
                            "CPU speed = 5000 items/sec", "fps = 50, dt = 20ms",
                            testing::MatchesRegex("CPU [0-9]+/0 \\(0\\)")));
}

TEST(PerformanceBudgetDebugView, UncalibratedAndRateLessFiguresShowAsUnknown) {
    PageScene scene;
    // A speed of -1 counts as unknown. It is set after the page was created with a known speed,
    // and the test steps no frame, so both the frame time and the CPU share have nothing to be
    // worked out from.
    DebugPerformanceLocalSettings::instance().cpuSpeed = -1.0;
    EXPECT_EQ(scene.view->GetFrameMS(), 0.0f);
    EXPECT_EQ(scene.view->FrameText(), "fps = 0, dt = N/A\nCPU N/A/0 (0)");
}

// Calibration counts for a second: only a developer who opens the page starts it, and it takes a
// share of each frame from the one that shows the page on, so that no frame stalls.
TEST(PerformanceBudgetDebugView, ThePageCalibratesAnUnknownSpeedOverFramesWhenFirstShown) {
    DebugTests::PerformanceScene scene;
    ASSERT_FALSE(DebugPerformanceLocalSettings::instance().CPUSpeedKnown());
    std::int64_t now = 0;
    // The clock moves only when it is read, by 10000 ticks each time. The test therefore does not
    // depend on the speed of the machine, and the value of now tells how often the clock was read.
    scene.manager().calibrationClock = [&now] { return now += 10'000; };   // 1 ms a reading
    Engine::GameObject& hidden = Engine::GameObject::Create("Hidden");
    hidden.SetActive(false);
    // The page object is itself active but sits under an inactive parent, so it exists without
    // being shown. Activating the parent later is what shows it.
    Engine::GameObject& page = Engine::GameObject::Create("Performance", &hidden.transform());
    Engine::Label& state = page.AddComponent<Engine::Label>();
    page.AddComponent<PerformanceBudgetDebugView>().stateLabel = &state;
    scene.engine.StepFrame(0.02f);
    EXPECT_FALSE(DebugPerformanceLocalSettings::instance().CPUSpeedKnown()) << "made, not shown";
    EXPECT_EQ(now, 0) << "nothing counted before the page shows";

    constexpr std::int64_t frameBudget = 10'000'000 / 60;   // ticks of a frame at 60 frames a second
    hidden.SetActive(true);
    int frames = 0;
    std::int64_t mostInAFrame = 0;
    // The limit of 1000 frames ends the loop if the speed never becomes known, and the checks
    // after it then fail instead of the test hanging.
    while (!DebugPerformanceLocalSettings::instance().CPUSpeedKnown() && frames < 1000) {
        if (frames == 1) {
            EXPECT_THAT(Lines(state.text), testing::Contains("CPU speed = calibrating"));
        }
        const std::int64_t before = now;
        scene.engine.StepFrame(0.02f);
        // Since the clock moves per reading, this difference is the calibration work of one frame.
        // The budget is 10000000 / 60 = 166666 ticks, so at most 16 readings, 160000 ticks, fit
        // into it. One second of counting then needs at least 63 frames, which agrees with the
        // check for more than 60.
        mostInAFrame = std::max(mostInAFrame, now - before);
        ++frames;
    }
    EXPECT_LT(mostInAFrame, frameBudget) << "the clock time one frame spent calibrating";
    EXPECT_GT(frames, 60) << "a second of counting spread over frames of 60 a second";
    EXPECT_DOUBLE_EQ(DebugPerformanceLocalSettings::instance().cpuSpeed, 1000.0)
        << "1000 items in a second of the clock";
    // One more frame, so that the label can show the speed that has just become known.
    scene.engine.StepFrame(0.02f);
    EXPECT_THAT(Lines(state.text), testing::Contains("CPU speed = 1000 items/sec"));
}

// The name field decides what the count means: "cpu" in any of the tested spellings sets the CPU
// load, and other names are looked up as templates. Rejected input leaves the load at 0 and the
// coins at their starting 2, a negative count becomes 0, and a load above 50000 is cut to 50000
// with a warning.
TEST(PerformanceBudgetDebugView, TheCountInputSetsSimulationOrTheCpuLoad) {
    struct Case {
        const char* name;
        const char* count;
        std::int64_t spending;
        int coins;
        const char* error;              // nullptr: none
        const char* warning = nullptr;  // nullptr: none
    };
    const Case cases[] = {
        {"cpu", "500", 500, 2, nullptr},
        {"CPU", "1000000000000", 50000, 2, nullptr,
         "1000000000000 CPU items a frame are more than the 50000 that can be simulated"},
        {"CPU", "50000", 50000, 2, nullptr},
        {"Cpu", "7", 7, 2, nullptr},
        {"Coin", "5", 0, 5, nullptr},
        {"Coin", "-3", 0, 0, nullptr},
        {"Bush", "5", 0, 2, "template Bush does not exist"},
        {"Coin", "many", 0, 2, "\"many\" is not a whole number"},
        {"cpu", "", 0, 2, "\"\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.count);
        PageScene scene;
        scene.name.SetText(c.name);
        scene.count.SetText(c.count);
        // Created after the page and its inputs, so the exact lists of errors and warnings cover
        // only the press and the frame after it.
        TestSupport::LogCapture log;
        scene.view->OnApplySimulatedCountPressed();
        scene.engine.StepFrame(0.02f);
        EXPECT_EQ(scene.settings().CPUPerformanceSimulatedSpending, c.spending);
        EXPECT_EQ(scene.settings().GetTemplateSettings("Coin").simulatedCount, c.coins);
        // No real coin exists in the scene, so the number of coins is the simulated number alone,
        // once the frame has brought the objects in line with the setting.
        EXPECT_EQ(PerformanceTemplate::GetCount("Coin"), c.coins);
        if (c.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty());
        } else {
            EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(c.error)));
        }
        if (c.warning == nullptr) {
            EXPECT_TRUE(log.Warnings().empty());
        } else {
            EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr(c.warning)));
        }
    }
}

TEST(PerformanceBudgetDebugView, SimulatingEveryBudgetAndTheDistance) {
    PageScene scene;
    scene.settings().CPUPerformanceBudget = 40;
    scene.view->OnSimulateAllBudgetTemplates();
    scene.engine.StepFrame(0.02f);
    // Simulated objects come on top of real ones: the 2 real trees plus the full budget of 4 make
    // 6, while the coins, none of them real, reach exactly 10.
    EXPECT_EQ(PerformanceTemplate::GetCount("Tree"), 2 + 4);
    EXPECT_EQ(PerformanceTemplate::GetCount("Coin"), 10);
    EXPECT_EQ(scene.settings().CPUPerformanceSimulatedSpending, 40);

    TestSupport::LogCapture log;
    scene.distance.SetText("far");
    scene.view->OnApplySimulatedTemplatesDist();
    // Text that is not a number logs one error and keeps the distance of 10.
    EXPECT_FLOAT_EQ(scene.settings().templatesSimulationDist, 10.0f);
    EXPECT_EQ(log.Errors().size(), 1u);
    scene.distance.SetText("100");
    scene.view->OnApplySimulatedTemplatesDist();
    EXPECT_FLOAT_EQ(scene.settings().templatesSimulationDist, 100.0f);
    // No frame is stepped after the new distance is applied, so the coins that already exist must
    // have been moved by the call itself.
    for (const auto& coin : scene.manager().simulatedTemplates["Coin"]) {
        EXPECT_GT(coin->transform().localPosition().z, 80.0f);
    }
}

// The first frame fills the label. Another 0.5 seconds leaves it unchanged, and 0.6 more brings
// the total to 1.1, past the second, so the figures are renewed and the CPU line then holds a
// percentage.
TEST(PerformanceStatsView, ShowsItsFiguresLineByLineOnceASecond) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::Label& label =
        TestSupport::MakeRect("Stats", canvas.transform()).gameObject().AddComponent<Engine::Label>();
    Awoken<PerformanceStatsView>("Stats", [&label](PerformanceStatsView& view) { view.text._text = &label; });
    engine.StepFrame(0.1f);
    const std::vector<std::string> lines = Lines(label.text);
    // The indexes used below depend on this number of lines, and the table of expected starts has
    // the same 15 entries in the same order.
    ASSERT_EQ(lines.size(), 15u) << label.text;
    const char* const starts[] = {"graphicsDeviceType=Null",
                                  "Debug.isDebugBuild = ",
                                  "profiler enabled",
                                  "CPU UsagePC(does it work?) = \t",
                                  "CPU UsageAndroid(does it work?) = \t",
                                  "RAM memory = \t",
                                  "GPU memory = \tN/A",
                                  "GPU allocated = \tN/A",
                                  "total reserved = \t",
                                  "total used = \t",
                                  "total unused = \t",
                                  "code heap = \tN/A",
                                  "code used 1 = \tN/A",
                                  "code used 2 = \tN/A",
                                  ""};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], testing::StartsWith(starts[i])) << i;
    EXPECT_THAT(lines[5], testing::MatchesRegex("RAM memory = \t[0-9]+mb"));
    if (TestSupport::addressSanitizer) {
        EXPECT_EQ(lines[8], "total reserved = \tN/A") << "the sanitizer's allocator keeps no glibc figures";
    } else {
        EXPECT_THAT(lines[8], testing::MatchesRegex("total reserved = \t[0-9]+\\.[0-9][0-9]mb"));
    }
    const std::string shown = label.text;
    engine.StepFrame(0.5f);
    EXPECT_EQ(label.text, shown) << "not a second yet";
    engine.StepFrame(0.6f);
    EXPECT_THAT(Lines(label.text)[4], testing::MatchesRegex("CPU UsageAndroid\\(does it work\\?\\) = \t[0-9]+%"));
}

// A megabyte is 1048576 bytes here, so 1572864 gives "1.50mb". Zero stands for a figure that is
// not available and reads "N/A", while a small amount such as 123 bytes is rounded to "0.00mb".
TEST(PerformanceStatsView, MemoryFiguresInMegabytes) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    for (const Case c : {Case{0, "N/A"}, Case{1048576, "1.00mb"}, Case{1572864, "1.50mb"}, Case{123, "0.00mb"}}) {
        EXPECT_EQ(PerformanceStatsView::MemoryText(c.bytes), c.text);
    }
}

}  // namespace
