#include "debug/PerformanceBudgetManager.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/DebugPerformanceSettings.h"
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
        {"tracking on: each template over budget once", true, HalvernTools::BuildModeType::Develop,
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

// A script that takes at least 4 ms of every frame step.
class SlowScript final : public Engine::Component {
public:
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }
};

TEST(PerformanceBudgetManager, TheMarkersTimeTheScriptsSteppedAfterThem) {
    DebugTests::PerformanceScene scene;
    (void)scene.manager();
    Engine::GameObject::Create("Slow").AddComponent<SlowScript>();
    scene.engine.StepFrames(3, 0.02f);
    EXPECT_GE(PerformanceBudgetManager::lastFrameScriptsElapsedMS, 4);
    EXPECT_GE(PerformanceBudgetManager::scriptsMSPerFrame, 4.0f);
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
