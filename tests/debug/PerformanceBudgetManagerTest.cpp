#include "debug/PerformanceBudgetManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/DebugPerformanceSettings.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "tests/debug/PerformanceTestScene.h"

namespace {

using HalvernTools::DebugTools::DebugPerformanceLocalSettings;
using HalvernTools::DebugTools::PerformanceBudgetManager;
using HalvernTools::DebugTools::PerformanceTemplate;
using testing::HasSubstr;

TEST(PerformanceBudgetManager, TemplateBudgetsAreCheckedOnlyWhenTracking) {
    struct Case {
        const char* name;
        bool tracking;
        HalvernTools::BuildModeType mode;
        std::vector<std::string> errors;   // fragments, in order
    };
    const Case cases[] = {
        {"tracking off (the default)", false, HalvernTools::BuildModeType::Develop, {}},
        {"tracking on outside develop builds", true, HalvernTools::BuildModeType::Test, {}},
        {"tracking on: each template over budget once",
         true,
         HalvernTools::BuildModeType::Develop,
         {"Coin is shown 1 times, over its budget of 0. Performance problems inbound",
          "Tree is shown 3 times, over its budget of 2. Performance problems inbound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugTests::PerformanceScene scene;
        HalvernTools::BuildModeSettings::instance()._mode = c.mode;
        scene.settings().performanceBudgetTracking = c.tracking;
        scene.settings().templatesBudget = {{"Tree", 2, 0}, {"Bush", 5, 0}};
        for (int i = 0; i < 3; ++i) scene.AddInstance("Tree");
        scene.AddInstance("Bush");
        scene.AddInstance("Coin");   // no budget entry: budget 0
        (void)scene.manager();
        TestSupport::LogCapture log;
        scene.engine.StepSeconds(10.0f, 0.1f);   // the first check and three more
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_THAT(errors[i], HasSubstr(c.errors[i]));
    }
}

TEST(PerformanceBudgetManager, AnInstanceEnabledLaterIsFoundAtTheNextCheck) {
    DebugTests::PerformanceScene scene;
    scene.settings().performanceBudgetTracking = true;
    scene.settings().templatesBudget = {{"Tree", 1, 0}};
    scene.AddInstance("Tree");
    (void)scene.manager();
    TestSupport::LogCapture log;
    scene.engine.StepFrame(0.1f);
    EXPECT_TRUE(log.Errors().empty());
    scene.AddInstance("Tree");
    scene.engine.StepSeconds(2.5f, 0.1f);
    EXPECT_TRUE(log.Errors().empty()) << "the next check is 3 s after the first";
    scene.engine.StepSeconds(0.6f, 0.1f);
    EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr("Tree is shown 2 times, over its budget of 1")));
    EXPECT_EQ(PerformanceTemplate::GetCount("Tree"), 2);
    EXPECT_EQ(PerformanceTemplate::GetCount("Never"), 0);
}

TEST(PerformanceBudgetManager, TheCpuBudgetErrorIsWrittenOnceAndNeverUncalibrated) {
    DebugTests::PerformanceScene scene;
    scene.settings().performanceBudgetTracking = true;
    scene.settings().CPUPerformanceBudget = 100;
    PerformanceBudgetManager& manager = scene.manager();
    TestSupport::LogCapture log;
    manager.AddFrameScriptsMS(5);
    EXPECT_TRUE(std::isnan(PerformanceBudgetManager::GetCPUItemsSpent()));
    manager.CheckBudgets(0.1f);
    EXPECT_TRUE(log.Errors().empty()) << "no speed: nothing is spent";

    DebugPerformanceLocalSettings::instance().cpuSpeed = 20000.0;   // items a second
    EXPECT_FLOAT_EQ(PerformanceBudgetManager::GetCPUItemsSpent(), 100.0f);
    manager.CheckBudgets(0.1f);
    EXPECT_TRUE(log.Errors().empty()) << "at the budget is not over it";
    manager.AddFrameScriptsMS(7);   // mean of 5 and 7: 6 ms, 120 items
    manager.CheckBudgets(0.1f);
    manager.CheckBudgets(0.1f);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("CPU budget exceeded (120/100)"));
}

TEST(PerformanceBudgetManager, ScriptTimeIsTheMeanOfTheLastHundredFrames) {
    DebugTests::PerformanceScene scene;
    PerformanceBudgetManager& manager = scene.manager();
    for (int i = 0; i < 100; ++i) manager.AddFrameScriptsMS(1000);
    EXPECT_FLOAT_EQ(PerformanceBudgetManager::scriptsMSPerFrame, 1000.0f);
    for (int i = 0; i < 100; ++i) manager.AddFrameScriptsMS(2);
    EXPECT_FLOAT_EQ(PerformanceBudgetManager::scriptsMSPerFrame, 2.0f) << "older frames drop out";
    EXPECT_EQ(PerformanceBudgetManager::lastFrameScriptsElapsedMS, 2);
}

// A script that takes at least 4 ms of one of its hooks in every frame.
class SlowScript final : public Engine::Component {
public:
    enum class Hook { Update, LateUpdate, FixedUpdate };
    Hook slowIn = Hook::Update;

    void Update() override { SlowIf(Hook::Update); }
    void LateUpdate() override { SlowIf(Hook::LateUpdate); }
    void FixedUpdate() override { SlowIf(Hook::FixedUpdate); }

private:
    void SlowIf(Hook hook) const {
        if (hook == slowIn) std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
};

// The markers sit on the manager's object, yet scripts made before it count as well as those
// made after it, in every hook of the frame.
TEST(PerformanceBudgetManager, TheMarkersTimeEveryScriptOfTheFrame) {
    using Hook = SlowScript::Hook;
    struct Case {
        const char* name;
        std::vector<Hook> before;   // slow scripts made before the manager
        std::vector<Hook> after;    // and after it
        std::int64_t atLeastMS;
    };
    const Case cases[] = {
        {"a frame step made before the manager", {Hook::Update}, {}, 4},
        {"a frame step made after it", {}, {Hook::Update}, 4},
        {"one made before and one after", {Hook::Update}, {Hook::Update}, 8},
        {"an after-all-updates step made before it", {Hook::LateUpdate}, {}, 4},
        {"a fixed step made before it", {Hook::FixedUpdate}, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugTests::PerformanceScene scene;
        PerformanceBudgetManager::lastFrameScriptsElapsedMS = 0;
        const auto make = [](Hook hook) {
            Engine::GameObject::Create("Slow").AddComponent<SlowScript>().slowIn = hook;
        };
        for (const Hook hook : c.before) make(hook);
        (void)scene.manager();
        for (const Hook hook : c.after) make(hook);
        // Frames of one fixed step each.
        scene.engine.StepFrames(3, 0.02f);
        EXPECT_GE(PerformanceBudgetManager::lastFrameScriptsElapsedMS, c.atLeastMS);
        EXPECT_GE(PerformanceBudgetManager::scriptsMSPerFrame, static_cast<float>(c.atLeastMS));
    }
}

TEST(PerformanceBudgetManager, CalibrationCountsItemsForOneSecondOfItsClock) {
    struct Case {
        const char* name;
        std::int64_t ticksPerRead;   // 0: the clock stands still
        double speed;                // -1: stays uncalibrated
    };
    const Case cases[] = {
        {"1 ms a reading", 10'000, 1000.0},
        {"4 ms a reading", 40'000, 250.0},
        {"a clock that does not advance", 0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugTests::PerformanceScene scene;
        std::int64_t now = 1'000'000;
        TestSupport::LogCapture log;
        scene.manager().CalcCPUSpeed([&now, &c] { return now += c.ticksPerRead; }, 0.05);
        EXPECT_DOUBLE_EQ(DebugPerformanceLocalSettings::instance().cpuSpeed, c.speed);
        EXPECT_EQ(log.Errors().size(), c.speed < 0.0 ? 1u : 0u);
    }
}

// The count spread over frames ends with the figure of the count that holds the thread, given the
// same clock, and no frame's share of it goes past the slice by more than one reading.
TEST(PerformanceBudgetManager, CalibrationOverFramesEndsWithTheSpeedOfTheWholeCount) {
    struct Case {
        const char* name;
        std::int64_t ticksPerRead;
    };
    const Case cases[] = {{"1 ms a reading", 10'000},
                          {"4 ms a reading", 40'000},
                          {"a reading longer than a slice", 120'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double whole = 0.0;
        {
            DebugTests::PerformanceScene scene;
            std::int64_t now = 0;
            scene.manager().CalcCPUSpeed([&now, &c] { return now += c.ticksPerRead; });
            whole = DebugPerformanceLocalSettings::instance().cpuSpeed;
        }
        DebugTests::PerformanceScene scene;
        std::int64_t now = 0;
        PerformanceBudgetManager& manager = scene.manager();
        manager.StartCPUCalibration([&now, &c] { return now += c.ticksPerRead; });
        manager.StartCPUCalibration([] { return std::int64_t{0}; });   // one at a time: ignored
        // The frames here are not measured: each counts what an interval of 60 a second leaves.
        const auto slice =
            static_cast<std::int64_t>(PerformanceBudgetManager::CalibrationSliceFor(1.0 / 60.0, 0.0) * 10'000'000.0);
        int frames = 0;
        while (manager.calibrating() && frames < 1000) {
            const std::int64_t before = now;
            scene.engine.StepFrame(0.02f);
            EXPECT_LE(now - before, slice + 2 * c.ticksPerRead) << "frame " << frames;
            ++frames;
        }
        EXPECT_FALSE(manager.calibrating());
        EXPECT_GT(frames, 1);
        EXPECT_GT(whole, 0.0);
        EXPECT_DOUBLE_EQ(DebugPerformanceLocalSettings::instance().cpuSpeed, whole);
    }
}

// Faults caught: every frame spent the same 8 ms counting, whatever the frame had left: a game whose
// frames took 12 of their 16.7 ms dropped from 60 frames a second to about 40 for the whole count,
// and one with time to spare counted longer than it needed. Frames as the window's loop tells them
// (their own time plus what they counted), the calibration's clock read 0.1 ms a reading: each
// frame counts within what its target interval leaves, and with a good part of it, and the count
// ends with the figure of the whole count. A frame that already takes its whole interval still
// counts a little, so that the calibration ends.
TEST(PerformanceBudgetManager, EachFrameCountsOnlyInWhatItsIntervalLeaves) {
    struct Case {
        const char* name;
        int targetFrameRate;   // -1: the platform's
        double own;            // seconds each frame takes without counting
    };
    const Case cases[] = {
        {"60 a second, 4 ms of work", -1, 0.004},
        {"60 a second, 12 ms of work", 60, 0.012},
        {"30 a second, 10 ms of work", 30, 0.010},
        {"60 a second, frames already too long", 60, 0.020},
    };
    constexpr std::int64_t reading = 1'000;   // ticks of 100 ns
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugTests::PerformanceScene scene;
        scene.engine.runtime().application().targetFrameRate = c.targetFrameRate;
        const double interval = 1.0 / (c.targetFrameRate > 0 ? c.targetFrameRate : 60);
        std::int64_t now = 0;
        PerformanceBudgetManager& manager = scene.manager();
        // Real time passes with the calibration's clock, as on a machine that keeps pace with it: a slow
        // or busy machine (the sanitizers, other work) would otherwise end the frames' shares early.
        manager.calibrationRealClock = [&now] { return now; };
        manager.StartCPUCalibration([&now] { return now += reading; });
        double counted = 0.0;   // seconds the last frame counted
        double most = 0.0;
        int frames = 0;
        while (manager.calibrating() && frames < 20000) {
            scene.engine.runtime().time().lastFrameWorkTime = c.own + counted;
            const std::int64_t before = now;
            scene.engine.StepFrame(0.02f);
            counted = static_cast<double>(now - before) * 1e-7;
            most = std::max(most, counted);
            ++frames;
        }
        ASSERT_FALSE(manager.calibrating()) << "the calibration never ended";
        const double spare = interval - c.own;
        const double slack = 2.0 * static_cast<double>(reading) * 1e-7;
        if (spare > 0.0) {
            EXPECT_LE(most, spare + slack) << "a frame counted past its interval";
            EXPECT_LE(frames, static_cast<int>(1.0 / (0.5 * spare))) << "frames left most of what they had unused";
        } else {
            EXPECT_LE(most, 0.001 + slack) << "a frame with nothing to spare counted more than a little";
        }
        EXPECT_DOUBLE_EQ(DebugPerformanceLocalSettings::instance().cpuSpeed, 10000.0) << "a reading of 0.1 ms an item";
    }
}

// Counts from the settings asset are simulated within the same caps as typed ones: lowered to the
// cap with one warning, so that the frame neither runs for days nor fills the memory.
TEST(PerformanceBudgetManager, SimulationFromTheSettingsAssetIsCapped) {
    struct Case {
        const char* name;
        const char* asset;
        std::int64_t spending;   // as stored after the frames
        int trees;               // the simulated count stored for Tree
        const char* warning;     // nullptr: none
    };
    const Case cases[] = {
        {"CPU items over the cap", R"({"CPUPerformanceSimulatedSpending": 1000000000000})", 50000, 0,
         "1000000000000 CPU items a frame are more than the 50000 that can be simulated; simulating 50000"},
        {"a template count over the cap",
         R"({"templatesBudget": [{"templateName": "Tree", "budgetCount": 1, "simulatedCount": 2000000000}]})", 0,
         100000, "2000000000 instances of Tree are more than the 100000 that can be simulated; simulating 100000"},
        {"counts within the caps",
         R"({"performanceBudgetTracking": true, "CPUPerformanceSimulatedSpending": 20,
             "templatesBudget": [{"templateName": "Tree", "budgetCount": 1, "simulatedCount": 3}]})",
         20, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugTests::PerformanceScene scene;
        scene.engine.WriteAsset("Resources/DebugPerformanceSettings.json", c.asset);
        TestSupport::LogCapture log;
        (void)scene.manager();
        scene.engine.StepFrames(2, 0.02f);
        EXPECT_EQ(scene.settings().CPUPerformanceSimulatedSpending, c.spending);
        EXPECT_EQ(scene.settings().GetTemplateSettings("Tree").simulatedCount, c.trees);
        if (c.warning == nullptr) {
            EXPECT_TRUE(log.Warnings().empty()) << testing::PrintToString(log.Warnings());
        } else {
            EXPECT_THAT(log.Warnings(), testing::ElementsAre(HasSubstr(c.warning)));
        }
    }
}

TEST(PerformanceBudgetManager, SimulatedInstancesStandInFrontOfTheCamera) {
    DebugTests::PerformanceScene scene;
    scene.AddTemplate("Tree");
    scene.settings().templatesBudget = {{"Tree", 4, 3}, {"Ghost", 1, 2}};
    scene.settings().templatesSimulationDist = 20.0f;
    scene.settings().templatesSimulationDisp = 0.1f;
    TestSupport::LogCapture log;
    PerformanceBudgetManager& manager = scene.manager();   // enabling simulates once
    scene.engine.StepFrame(0.1f);
    EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr("cannot simulate Ghost: no template of that name")));
    const auto& trees = manager.simulatedTemplates["Tree"];
    ASSERT_EQ(trees.size(), 3u);
    EXPECT_EQ(PerformanceTemplate::GetCount("Tree"), 3);
    for (const auto& tree : trees) {
        EXPECT_EQ(tree->transform().parent(), &scene.camera.transform());
        const Engine::Vector3 local = tree->transform().localPosition();
        EXPECT_LE((local - Engine::Vector3(0.0f, 0.0f, 20.0f)).Magnitude(), 2.0001f);
    }
    scene.settings().templatesBudget[0].simulatedCount = 1;
    manager.UpdateSimulatedTemplates();
    scene.engine.StepFrame(0.1f);
    EXPECT_EQ(manager.simulatedTemplates["Tree"].size(), 1u);
    EXPECT_EQ(PerformanceTemplate::GetCount("Tree"), 1);
}

}  // namespace
