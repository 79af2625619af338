/*
 * Checks the timed helpers: progress over a duration, waits for a number of frames, delayed
 * actions and the simulated network delay. Most tests drive time through ManualFrames, where a
 * step takes a scaled and an unscaled delta, so a pause is simply a scaled delta of zero. Some
 * call the scheduler's update and end-of-frame phases separately to show in which one a wait ends.
 * The last test uses a full engine, because it depends on the time scale and on settings.
 */
#include "foundation/AsyncUtils.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "foundation/FoundationTypes.h"
#include "foundation/HVNGameRoot.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/engine/tasks/ManualFrames.h"

using Engine::Task;
using HalvernTools::AsyncUtils;
using TaskTests::ManualFrames;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(AsyncUtils, SecondsWithProgressReportsOnceAFrameFromZeroToOne) {
    struct Case {
        const char* name;
        float duration;
        bool realTime;
        float scaledDelta;
        float unscaledDelta;
        std::vector<float> expected;
    };
    // Progress is elapsed time over duration, capped at 1: frames of 0.4 s in 0.5 s give 0.8 and
    // then 1, not 1.6. A duration of zero or less reports a single 1 and finishes inside the call,
    // without a division.
    const Case cases[] = {
        {"scaled, 0.25 s a frame", 1.0f, false, 0.25f, 0.25f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"real time while paused", 1.0f, true, 0.0f, 0.25f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"a frame longer than the rest", 0.5f, false, 0.4f, 0.4f, {0.0f, 0.8f, 1.0f}},
        {"zero duration", 0.0f, false, 0.25f, 0.25f, {1.0f}},
        {"negative duration", -1.0f, true, 0.25f, 0.25f, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualFrames frames;
        std::vector<float> reports;
        Task<void> task = AsyncUtils::SecondsWithProgress(
            c.duration, [&](float p) { reports.push_back(p); }, c.realTime);
        // The first report comes inside the call.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front(), c.expected.front());
        // The limit of 10 steps makes a task that never ends fail the check below instead of
        // hanging the test.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) frames.Step(c.scaledDelta, c.unscaledDelta);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_THAT(reports, ElementsAreArray(c.expected));
    }
}

TEST(AsyncUtils, AScaledProgressStandsStillWhilePaused) {
    ManualFrames frames;
    std::vector<float> reports;
    Task<void> task = AsyncUtils::SecondsWithProgress(
        1.0f, [&](float p) { reports.push_back(p); }, false);
    // Paused frames still report, each repeating the same value. With the report from the call
    // itself that makes four zeros.
    frames.Steps(3, 0.0f, 0.25f);
    EXPECT_THAT(reports, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    frames.Steps(4, 0.25f, 0.25f);
    EXPECT_THAT(reports, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_TRUE(task.IsCompleted());
}

TEST(AsyncUtils, SecondsWithProgressWithoutACallbackFails) {
    // An empty callback does not throw out of the call. The error is stored in the task, already
    // faulted before any frame, and comes out through Result().
    Task<void> task = AsyncUtils::SecondsWithProgress(1.0f, {}, false);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), HalvernTools::ArgumentError);
}

TEST(AsyncUtils, FramesCountCompletesAfterThatManyFrameEnds) {
    ManualFrames frames;
    // Zero and negative counts are complete at once and wait for no frame.
    EXPECT_TRUE(AsyncUtils::FramesCount(0).IsCompleted());
    EXPECT_TRUE(AsyncUtils::FramesCount(-3).IsCompleted());
    Task<void> three = AsyncUtils::FramesCount(3);
    frames.Steps(2);
    // Runs only the update half of the third frame. The count goes by frame ends, so the task must
    // still be waiting here.
    frames.scheduler.ResumeUpdateWaits(0.1f, 0.1f);
    EXPECT_FALSE(three.IsCompleted());
    frames.scheduler.ResumeEndOfFrame();
    EXPECT_TRUE(three.IsCompleted());
}

TEST(AsyncUtils, DelayedActionsRunAfterTheirWait) {
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> start;
        float scaledDelta;
        float unscaledDelta;
        int expectedStep;   // 0: inside the call
    };
    // Waits begun between steps count from the second step (see ManualFrames).
    const Case cases[] = {
        {"ExecuteAfter(2) while paused", [](auto a) { AsyncUtils::ExecuteAfter(2.0f, std::move(a)); }, 0.0f, 0.5f, -1},
        {"ExecuteAfter(2)", [](auto a) { AsyncUtils::ExecuteAfter(2.0f, std::move(a)); }, 0.5f, 0.5f, 5},
        {"ExecuteAfterRealTime(2) while paused", [](auto a) { AsyncUtils::ExecuteAfterRealTime(2.0f, std::move(a)); },
         0.0f, 0.5f, 5},
        {"ExecuteNextFrame", [](auto a) { AsyncUtils::ExecuteNextFrame(std::move(a)); }, 0.5f, 0.5f, 1},
        {"ExecuteAfterFrames(3)", [](auto a) { AsyncUtils::ExecuteAfterFrames(3, std::move(a)); }, 0.5f, 0.5f, 3},
        {"ExecuteAfterFrames(0)", [](auto a) { AsyncUtils::ExecuteAfterFrames(0, std::move(a)); }, 0.5f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualFrames frames;
        // Stays at -1 if the action never runs, which is what the paused scaled wait expects.
        int ranInStep = -1;
        int step = 0;
        // The step is still 0 during this call, so an action run at once records 0. It is captured
        // by reference, so later runs record the step they happen in.
        c.start([&] { ranInStep = step; });
        // Twelve steps are well beyond the longest expected wait. With waits counted from the
        // second step, 2 s at 0.5 s a frame covers steps 2 to 5.
        for (step = 1; step <= 12 && ranInStep < 0; ++step) frames.Step(c.scaledDelta, c.unscaledDelta);
        EXPECT_EQ(ranInStep, c.expectedStep);
    }
}

TEST(AsyncUtils, ExecuteNextFrameRunsAtTheEndOfTheCurrentFrame) {
    ManualFrames frames;
    bool ran = false;
    // The update phase of this frame is already over when the action is queued, yet the frame's
    // own end is enough to run it.
    frames.scheduler.ResumeUpdateWaits(0.1f, 0.1f);
    AsyncUtils::ExecuteNextFrame([&] { ran = true; });
    EXPECT_FALSE(ran);
    frames.scheduler.ResumeEndOfFrame();
    EXPECT_TRUE(ran);
}

TEST(AsyncUtils, AFailingActionReachesTheLogAndTheLoopLives) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    bool laterRan = false;
    AsyncUtils::ExecuteNextFrame([] { throw std::runtime_error("action failed"); });
    // With zero frames the action throws inside this call. The exception must reach the log and
    // not the caller, or the lines below would not run.
    AsyncUtils::ExecuteAfterFrames(0, [] { throw std::runtime_error("failed at once"); });
    AsyncUtils::ExecuteAfterFrames(2, [&] { laterRan = true; });
    AsyncUtils::ExecuteAfter(0.1f, nullptr);
    EXPECT_TRUE(log.Contains("failed at once"));
    frames.Steps(2);
    EXPECT_TRUE(log.Contains("action failed"));
    EXPECT_TRUE(laterRan);
    // One error for each throwing action; the null action adds none.
    EXPECT_EQ(log.Errors().size(), 2u);
}

namespace {

// The fixture takes extra types through its options, so the foundation types are registered by
// this hook.
TestSupport::EngineFixtureOptions FoundationOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { HalvernTools::RegisterFoundationTypes(registry); };
    return options;
}

}  // namespace

TEST(AsyncUtils, SimulatedInternetDelayWaitsRealTimeOutsideReleaseBuilds) {
    TestSupport::EngineFixture engine(FoundationOptions());
    HalvernTools::HVNSettings::instance().simulatedInternetDelay = 1.0f;
    // With game time stopped, only a wait on real time can finish.
    Engine::Time::SetTimeScale(0.0f);
    HalvernTools::BuildModeSettings::instance()._mode = HalvernTools::BuildModeType::Develop;
    // Begun before the first frame: a second of real time has passed at the end of the fourth.
    Task<void> develop = AsyncUtils::SimulateInternetDelayIfDebug();
    // Three frames make 0.75 s, short of the 1 s delay; the fourth reaches it.
    engine.StepFrames(3, 0.25f);
    EXPECT_FALSE(develop.IsCompleted());
    engine.StepFrame(0.25f);
    EXPECT_TRUE(develop.IsCompletedSuccessfully());

    HalvernTools::BuildModeSettings::instance()._mode = HalvernTools::BuildModeType::Release;
    // The delay is still set to 1 s, but in Release mode the task is complete as soon as it is
    // returned.
    EXPECT_TRUE(AsyncUtils::SimulateInternetDelayIfDebug().IsCompletedSuccessfully());
}
