// The developer panel's performance and timing tools in the game as it ships: the script time
// sees the scripts made before the panel as well as those made after it, the game starts without
// calibrating the CPU speed (the Performance page does it when it is first shown), and the
// artificial sleep set on the panel lasts through a scene load.

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "debug/DebugPanel.h"
#include "debug/DebugPerformanceSettings.h"
#include "debug/DebugSleeps.h"
#include "debug/PerformanceBudgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/PanelInGame.h"

namespace {

using namespace HalvernTools::DebugTools;
using Clock = std::chrono::steady_clock;

// A script that takes at least 4 ms of every frame step.
class BusyScript final : public Engine::Component {
public:
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }
};

class PerformanceToolsInGame : public testing::Test {
protected:
    void TearDown() override { DebugSleeps::SetSleepMS(0); }

    void StartGame() { AppTests::StartGame(engine); }
    void OpenPanel() {
        const DebugPanel* panel = DebugPanel::instance();
        ASSERT_NE(panel, nullptr) << "the game scene holds the panel";
        const float top = static_cast<float>(Engine::Screen::height());
        for (int tap = 0; tap < 3; ++tap) engine.Click(10.0f, top - 10.0f);
        ASSERT_TRUE(panel->shown()) << "three taps in the top-left corner";
    }
    // Clicks a shown object of the panel through the pointer, as a developer does.
    void Press(const std::string& name) {
        const Engine::Vector2 at = AppTests::PanelCentreOf(name);
        engine.Click(at.x, at.y);
    }

    TestSupport::EngineFixture engine{AppTests::GameSceneOptions()};
};

TEST_F(PerformanceToolsInGame, ScriptsMadeBeforeAndAfterThePanelAreBothTimed) {
    // Made before the game's first scene, so before the panel makes the budget manager; kept, so
    // the boot scene's load of the garden leaves it.
    Engine::GameObject& before = Engine::GameObject::Create("BusyBefore");
    engine.runtime().DontDestroyOnLoad(before);
    before.AddComponent<BusyScript>();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NE(PerformanceBudgetManager::existing(), nullptr) << "the panel's pages make the manager";
    Engine::GameObject::Create("BusyAfter").AddComponent<BusyScript>();
    PerformanceBudgetManager::lastFrameScriptsElapsedMS = 0;
    engine.StepFrames(3);
    EXPECT_GE(PerformanceBudgetManager::lastFrameScriptsElapsedMS, 8);
}

TEST_F(PerformanceToolsInGame, TheSpeedIsCalibratedWhenThePerformancePageIsFirstShown) {
    ASSERT_FALSE(DebugPerformanceLocalSettings::instance().CPUSpeedKnown()) << "a machine whose speed is not known yet";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    engine.StepFrames(5);
    EXPECT_FALSE(DebugPerformanceLocalSettings::instance().CPUSpeedKnown())
        << "the start does not wait for a calibration";
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    EXPECT_FALSE(DebugPerformanceLocalSettings::instance().CPUSpeedKnown()) << "nor does opening the panel";
    Press("PerformanceTabButton");
    EXPECT_FALSE(DebugPerformanceLocalSettings::instance().CPUSpeedKnown())
        << "the page's first frame takes a share only";
    for (int frame = 0; frame < 5000 && !DebugPerformanceLocalSettings::instance().CPUSpeedKnown(); ++frame)
        engine.StepFrame();
    EXPECT_GT(DebugPerformanceLocalSettings::instance().cpuSpeed, 0.0);
}

TEST_F(PerformanceToolsInGame, TheSleepSetOnThePanelLastsThroughASceneLoad) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    Press("commonTabButton");
    const Engine::Transform* sleep = AppTests::FindShown(DebugPanel::instance()->transform(), "Sleep");
    ASSERT_NE(sleep, nullptr) << "the common tab shows the sleep tool";
    const Engine::Vector2 input = AppTests::CentreOf(*sleep->Find("Input"));
    engine.Click(input.x, input.y);
    engine.input().QueueText("30");
    engine.StepFrame();
    const Engine::Vector2 set = AppTests::CentreOf(*sleep->Find("Set"));
    engine.Click(set.x, set.y);
    ASSERT_EQ(DebugSleeps::sleepMS(), 30);
    ASSERT_NE(DebugSleeps::instance(), nullptr);

    TestSupport::LogCapture log;
    Engine::SceneService& scenes = engine.runtime().scenes();
    ASSERT_TRUE(scenes.LoadSceneNow(1)) << "the garden again";
    engine.StepFrame();
    EXPECT_NE(DebugSleeps::instance(), nullptr) << "the sleeper stays";
    const Clock::time_point start = Clock::now();
    engine.StepFrames(2);
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 2 * 0.030) << "every frame still sleeps";
    EXPECT_EQ(engine.runtime().FindObjectsOfType<DebugSleeps>().size(), 1u);
}

}  // namespace
