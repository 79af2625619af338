/*
 * Runs small coroutines on a frame scheduler that is stepped by hand and checks in which step each
 * kind of wait lets them go on. A coroutine runs inside the call that creates it up to its first
 * real wait, so some results can be checked before any step. A per-frame wait begun between steps
 * skips the first step, which is why many expected counts are one lower than the frames stepped.
 * Failures inside a coroutine are read from its Task.
 */
#include "engine/tasks/Awaitables.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "tests/engine/tasks/ManualFrames.h"

using Engine::Task;
using TaskTests::ManualFrames;
using ::testing::ElementsAre;

namespace {

class Owner final : public Engine::Object {};

// A wait needs a coroutine around it, so this wraps both kinds. The wait begins during the call,
// before the caller steps a frame.
Task<void> Seconds(float seconds, bool realTime) {
    if (realTime) {
        co_await Engine::WaitForSecondsRealtime(seconds);
    } else {
        co_await Engine::WaitForSeconds(seconds);
    }
}

// The step (1-based) in which the task completed; 0 when it completed inside the call, -1 never.
int StepOfCompletion(ManualFrames& frames, const Task<void>& task, int maxSteps, float scaled, float unscaled) {
    if (task.IsCompleted()) return 0;
    for (int step = 1; step <= maxSteps; ++step) {
        frames.Step(scaled, unscaled);
        if (task.IsCompleted()) return step;
    }
    return -1;
}

}  // namespace

TEST(Awaitables, SecondsWaitsAddTheFramesDeltasSinceTheyBegan) {
    // At double speed, step 1 is skipped and steps 2 and 3 add 0.5 each, which gives step 3. In
    // the row where real time ignores the scaled delta, step 3 would mean that the wrong delta was
    // added. The deltas are exact in binary, so the sums reach 1.0 without rounding.
    struct Case {
        const char* name;
        bool realTime;
        float seconds;
        float scaledDelta;
        float unscaledDelta;
        int expectedStep;
    };
    // A wait begun between steps counts from the second step: 0.25 s a frame reaches 1 s in step 5.
    const Case cases[] = {
        {"scaled", false, 1.0f, 0.25f, 0.25f, 5},
        {"scaled at time scale 0 stands still", false, 1.0f, 0.0f, 0.25f, -1},
        {"real time at time scale 0 goes on", true, 1.0f, 0.0f, 0.25f, 5},
        {"real time ignores the scaled delta", true, 1.0f, 0.5f, 0.25f, 5},
        {"scaled at double speed", false, 1.0f, 0.5f, 0.25f, 3},
        {"zero goes on at once", false, 0.0f, 0.25f, 0.25f, 0},
        {"negative goes on at once", true, -1.0f, 0.25f, 0.25f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualFrames frames;
        Task<void> task = Seconds(c.seconds, c.realTime);
        EXPECT_EQ(StepOfCompletion(frames, task, 20, c.scaledDelta, c.unscaledDelta), c.expectedStep);
    }
}

TEST(Awaitables, APausedScaledWaitGoesOnWhenTimeRuns) {
    ManualFrames frames;
    Task<void> task = Seconds(1.0f, false);
    // These steps add nothing to the wait but do use up the skipped first one. From here on four
    // steps of 0.25 are enough, not five: three give 0.75 and the fourth completes it.
    frames.Steps(10, 0.0f, 0.25f);
    EXPECT_FALSE(task.IsCompleted());
    frames.Steps(3, 0.25f, 0.25f);
    EXPECT_FALSE(task.IsCompleted());
    frames.Step(0.25f, 0.25f);
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Awaitables, NextFrameResumesOnceAFrame) {
    ManualFrames frames;
    // The shared counter is passed as a parameter and not captured: captures live in the lambda
    // object, while parameters are kept with the coroutine. It is a reference, so the counter must
    // outlive the routine.
    auto count = [](int& resumes) -> Task<void> {
        for (;;) {
            co_await Engine::NextFrame();
            ++resumes;
        }
    };
    int resumes = 0;
    Task<void> task = count(resumes);
    frames.Step();
    EXPECT_EQ(resumes, 0);   // begun during the first frame: it waits for the second
    frames.Steps(3);
    EXPECT_EQ(resumes, 3);
}

TEST(Awaitables, EndOfFrameResumesAtTheEndOfThisFrameThenOnceAFrame) {
    ManualFrames frames;
    std::vector<std::string> events;
    auto routine = [](std::vector<std::string>& log) -> Task<void> {
        for (int i = 0; i < 2; ++i) {
            co_await Engine::WaitForEndOfFrame();
            log.push_back("end " + std::to_string(i));
        }
        co_await Engine::NextFrame();
        log.push_back("next frame");
        co_await Engine::WaitForEndOfFrame();
        log.push_back("end after next frame");
    };
    Task<void> task = routine(events);
    // The two halves of a frame are run separately here, to look at the log between them.
    frames.scheduler.ResumeUpdateWaits(0.1f, 0.1f);
    EXPECT_TRUE(events.empty());
    // Unlike a wait for the next frame, this one does not skip the frame it began before: the
    // first end of frame resumes it.
    frames.scheduler.ResumeEndOfFrame();
    EXPECT_THAT(events, ElementsAre("end 0"));
    frames.Step();
    EXPECT_THAT(events, ElementsAre("end 0", "end 1"));
    // The wait for the next frame began at the end of the previous one, so this update is already
    // the next frame and no further one is skipped.
    frames.scheduler.ResumeUpdateWaits(0.1f, 0.1f);
    EXPECT_THAT(events, ElementsAre("end 0", "end 1", "next frame"));
    // The last wait began in the update half of this same frame and still ends with it.
    frames.scheduler.ResumeEndOfFrame();
    EXPECT_THAT(events, ElementsAre("end 0", "end 1", "next frame", "end after next frame"));
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Awaitables, WaitUntilChecksAtOnceThenOnceAFrame) {
    ManualFrames frames;
    int checks = 0;
    bool ready = false;
    auto routine = [](int& checkCount, bool& flag) -> Task<void> {
        co_await Engine::WaitUntil([&] {
            ++checkCount;
            return flag;
        });
    };
    Task<void> task = routine(checks, ready);
    // The condition is checked once inside the call, before any frame.
    EXPECT_EQ(checks, 1);
    frames.Steps(3);
    // Three frames add only two checks to the first one.
    EXPECT_EQ(checks, 3);   // not in the frame it began
    ready = true;           // NOLINT(clang-analyzer-deadcode.DeadStores): the routine reads it by reference.
    frames.Step();
    EXPECT_TRUE(task.IsCompleted());
    frames.Steps(2);
    // The fourth check found the flag set and ended the wait, so the two later frames check
    // nothing.
    EXPECT_EQ(checks, 4);

    int immediateChecks = 0;
    bool alreadyTrue = true;
    Task<void> immediate = routine(immediateChecks, alreadyTrue);
    EXPECT_TRUE(immediate.IsCompleted());
    EXPECT_EQ(immediateChecks, 1);
}

TEST(Awaitables, AFailingOrEmptyConditionFaultsTheRoutine) {
    ManualFrames frames;
    auto throwing = []() -> Task<void> {
        int calls = 0;
        co_await Engine::WaitUntil([&calls]() -> bool {
            // The first check happens inside the call and returns false, so the wait really
            // begins; the second throws while the scheduler is running it.
            if (++calls > 1) throw std::runtime_error("condition broke");
            return false;
        });
    };
    Task<void> task = throwing();
    // Step 1 is skipped and step 2 makes the throwing check. The exception must end up in the task
    // and not escape from the step.
    frames.Steps(2);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);

    auto empty = []() -> Task<void> { co_await Engine::WaitUntil({}); };
    Task<void> emptyTask = empty();
    // No frame is needed: an empty condition is refused as soon as the wait is attempted.
    ASSERT_TRUE(emptyTask.IsFaulted());
    EXPECT_THROW(emptyTask.Result(), Engine::EngineError);
}

TEST(Awaitables, TheConditionOfADeadOwnersRoutineIsNeverCalledAgain) {
    ManualFrames frames;
    auto owner = std::make_unique<Owner>();
    int checks = 0;
    auto routine = [](Engine::Handle<Engine::Object> bound, int& checkCount) -> Task<void> {
        co_await Engine::CancelWhenDead(bound);
        // The limit of 100 is far beyond the steps taken here, so only the owner's death can end
        // this wait.
        co_await Engine::WaitUntil([&checkCount] { return ++checkCount > 100; });
    };
    Task<void> task = routine(owner.get(), checks);
    frames.Steps(2);
    // One check inside the call, none in step 1 and one in step 2.
    EXPECT_EQ(checks, 2);
    owner.reset();
    frames.Steps(2);
    // The count stands still, so the condition was not called even once to find out that the owner
    // was gone.
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(Awaitables, RoutinesResumeInTheOrderTheirWaitsBegan) {
    ManualFrames frames;
    std::vector<int> order;
    auto routine = [](std::vector<int>& log, int id, bool bySeconds) -> Task<void> {
        if (bySeconds) {
            co_await Engine::WaitForSeconds(0.01f);
        } else {
            co_await Engine::NextFrame();
        }
        log.push_back(id);
    };
    Task<void> a = routine(order, 1, false);
    // The wait by seconds sits between two waits for the next frame, and all three come due in
    // step 2. Resuming them grouped by kind would give 1, 3, 2 or 2, 1, 3.
    Task<void> b = routine(order, 2, true);
    Task<void> c = routine(order, 3, false);
    frames.Steps(2);
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST(Awaitables, WaitingWithoutACurrentSchedulerFaultsTheRoutine) {
    Engine::FrameScheduler* previous = Engine::FrameScheduler::Current();
    Engine::FrameScheduler::SetCurrent(nullptr);
    Task<void> task = Seconds(1.0f, false);
    // Put back before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise leave later code without a scheduler.
    Engine::FrameScheduler::SetCurrent(previous);
    ASSERT_TRUE(task.IsFaulted());
    // The error is kept in the task: the call that started the routine returned normally.
    EXPECT_THROW(task.Result(), Engine::EngineError);
}
