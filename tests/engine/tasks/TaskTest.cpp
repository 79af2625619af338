/*
 * Checks how a Task starts, completes, fails, is canceled and passes its outcome to the routines
 * awaiting it. The small routines at the top run their first part inside the call and then wait
 * through the scheduler that ManualFrames makes current; tests whose routines never wait need no
 * scheduler. ManualFrames has already begun a frame, so a NextFrame wait begun before the first
 * Step resumes in the second one. The later tests bind routines to an owner object and destroy it
 * partway.
 */
#include "engine/tasks/Task.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/tasks/Awaitables.h"
#include "support/LogCapture.h"
#include "tests/engine/tasks/ManualFrames.h"

using Engine::NextFrame;
using Engine::Task;
using Engine::TaskCanceledError;
using Engine::WaitForSeconds;
using TaskTests::ManualFrames;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class TaskOwner final : public Engine::Object {};

// Sets a flag when destroyed: shows that a canceled frame's locals were cleaned up.
struct DestroyFlag {
    explicit DestroyFlag(bool& flag) : destroyed(flag) {}
    ~DestroyFlag() { destroyed = true; }
    DestroyFlag(const DestroyFlag&) = delete;
    DestroyFlag& operator=(const DestroyFlag&) = delete;
    bool& destroyed;
};

Task<int> Immediate(int value) { co_return value; }

// Each pass costs one frame; with frames at 0 the routine never suspends and is complete when the
// call returns.
Task<int> AfterFrames(int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return value;
}

// The message is taken by value, so it lives in the coroutine frame and outlasts the caller's
// temporary. With frames at 0 the throw happens inside the call, yet it ends up in the task and
// not at the caller.
Task<int> FailAfterFrames(int frames, std::string message) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error(message);
}

// Throws an int, which has no what(), to reach the handling of exceptions not derived from
// std::exception.
Task<int> FailWithANumberAfterAFrame() {
    co_await NextFrame();
    throw 42;
}

// Holds a reference across the wait, so the vector must outlive the routine, even when its task is
// dropped.
Task<void> Record(std::vector<std::string>& steps) {
    steps.push_back("start");
    co_await NextFrame();
    steps.push_back("after frame");
}

}  // namespace

TEST(Task, FirstStepRunsInsideTheCall) {
    ManualFrames frames;
    std::vector<std::string> steps;
    Task<void> task = Record(steps);
    EXPECT_THAT(steps, ElementsAre("start"));
    EXPECT_FALSE(task.IsCompleted());
    // The first step finishes the frame in which the wait began; the second is the next frame and
    // resumes it.
    frames.Steps(2);
    EXPECT_THAT(steps, ElementsAre("start", "after frame"));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(Task, ARoutineThatNeverSuspendsIsCompleteOnReturn) {
    Task<int> task = Immediate(7);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 7);
}

TEST(Task, AwaitingACompletedTaskGoesOnWithoutSuspending) {
    auto outer = []() -> Task<int> { co_return co_await Immediate(4) + 1; };
    Task<int> task = outer();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

TEST(Task, TheAwaiterResumesWhenTheAwaitedTaskCompletes) {
    ManualFrames frames;
    auto outer = []() -> Task<std::string> {
        const int value = co_await AfterFrames(2, 20);
        co_return std::to_string(value);
    };
    Task<std::string> task = outer();
    // After two steps one of the two waits is over: the routine resumed in the second step and
    // waits again. The third step ends it, and the awaiter completes within that same step.
    frames.Steps(2);
    EXPECT_FALSE(task.IsCompleted());
    frames.Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "20");
}

TEST(Task, SeveralRoutinesMayAwaitTheSameTask) {
    ManualFrames frames;
    Task<int> shared = AfterFrames(1, 3);
    // Awaiting through a const reference leaves the result in the task, so both awaiters and the
    // later Result() call can read the 3.
    auto awaiter = [](const Task<int>& awaited, int add) -> Task<int> { co_return co_await awaited + add; };
    Task<int> first = awaiter(shared, 10);
    Task<int> second = awaiter(shared, 20);
    frames.Steps(2);
    EXPECT_EQ(first.Result(), 13);
    EXPECT_EQ(second.Result(), 23);
    EXPECT_EQ(shared.Result(), 3);
}

TEST(Task, ExceptionsReachTheAwaiter) {
    ManualFrames frames;
    std::string caught;
    auto outer = [](std::string& message) -> Task<void> {
        try {
            co_await FailAfterFrames(1, "inner failed");
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
    };
    Task<void> task = outer(caught);
    frames.Steps(2);
    EXPECT_EQ(caught, "inner failed");
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(Task, AFailureThatIsNotCaughtFaultsEveryAwaiterInTurn) {
    ManualFrames frames;
    // Nothing here catches, so the exception leaves the inner task through co_await and is stored
    // again in the outer one, with type and message kept.
    auto outer = []() -> Task<int> { co_return co_await FailAfterFrames(1, "deep failure"); };
    Task<int> task = outer();
    frames.Steps(2);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW((void)task.Result(), std::runtime_error);
    EXPECT_EQ(TaskTests::FailureMessage(task), "deep failure");
}

TEST(Task, ReadingTheResultTooEarlyOrOfAnEmptyTaskThrows) {
    ManualFrames frames;
    Task<int> running = AfterFrames(1, 1);
    EXPECT_THROW((void)running.Result(), Engine::EngineError);
    Task<int> empty;
    EXPECT_FALSE(empty.IsCompleted());
    EXPECT_THROW((void)empty.Result(), Engine::EngineError);
    auto awaitEmpty = [](const Task<int>& awaited) -> Task<int> { co_return co_await awaited; };
    // The error of awaiting an empty task is raised inside the routine, so the call returns
    // normally with a faulted task.
    Task<int> awaiting = awaitEmpty(empty);
    EXPECT_TRUE(awaiting.IsFaulted());
    EXPECT_THROW((void)awaiting.Result(), Engine::EngineError);
}

TEST(Task, DroppingATaskLeavesItsRoutineRunning) {
    ManualFrames frames;
    std::vector<std::string> steps;
    { Task<void> dropped = Record(steps); }
    frames.Steps(2);
    EXPECT_THAT(steps, ElementsAre("start", "after frame"));
    EXPECT_EQ(frames.scheduler.WaitingCount(), 0u);
}

TEST(Task, AFailingDetachedTaskIsLoggedAndTheLoopLives) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    std::vector<std::string> steps;
    Engine::StartDetached(FailAfterFrames(1, "nobody awaits this"));
    Engine::StartDetached(Record(steps));
    // Fails within the call, so its message is in the log before any frame is stepped.
    Engine::StartDetached(FailAfterFrames(0, "failed at once"));
    EXPECT_TRUE(log.Contains("failed at once"));
    frames.Steps(2);
    EXPECT_TRUE(log.Contains("nobody awaits this"));
    EXPECT_THAT(steps, ElementsAre("start", "after frame"));
    // One more step after both failures shows that the loop still runs and that neither failure is
    // logged twice.
    frames.Step();
    EXPECT_EQ(log.Errors().size(), 2u);
}

// A failure nobody read is logged when its task goes: a std::exception by its message alone, anything else
// by a line of its own.
TEST(Task, AFailureNobodyReadIsLoggedToTheLetter) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    Engine::StartDetached(FailAfterFrames(0, "failed at once"));
    // Fails one frame later than the task above, which fixes the order of the two log lines.
    Engine::StartDetached(FailWithANumberAfterAFrame());
    frames.Steps(2);
    EXPECT_THAT(log.Errors(),
                ElementsAre("failed at once", "Task: failed with an exception that is not a std::exception"));
}

TEST(Task, AFailureThatWasReadIsNotLogged) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    {
        Task<int> task = FailAfterFrames(1, "handled by the caller");
        frames.Steps(2);
        // Calling Error() counts as reading the failure, so the task logs nothing when it goes at
        // the end of the block.
        EXPECT_TRUE(task.Error() != nullptr);
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Task, AnAwaitedRvalueTaskHandsOverItsResult) {
    ManualFrames frames;
    auto make = []() -> Task<std::unique_ptr<int>> {
        co_await NextFrame();
        co_return std::make_unique<int>(9);
    };
    auto outer = [&make]() -> Task<int> {
        // A unique_ptr can't be copied, so this compiles only because awaiting a temporary task
        // moves the result out.
        std::unique_ptr<int> value = co_await make();
        co_return *value;
    };
    Task<int> task = outer();
    frames.Steps(2);
    EXPECT_EQ(task.Result(), 9);
}

// --- Owners ---

TEST(Task, AnOwnerDestroyedMidWaitEndsTheRoutineWithoutResumingIt) {
    ManualFrames frames;
    auto owner = std::make_unique<TaskOwner>();
    bool resumed = false;
    bool localsDestroyed = false;
    auto routine = [](Engine::Handle<Engine::Object> bound, bool& resumedFlag, bool& destroyedFlag) -> Task<void> {
        // Ties the rest of the routine to the owner. The owner is alive, so execution goes
        // straight on to the local and the timed wait.
        co_await Engine::CancelWhenDead(bound);
        DestroyFlag local(destroyedFlag);
        co_await WaitForSeconds(1.0f);
        resumedFlag = true;
    };
    Task<void> task = routine(owner.get(), resumed, localsDestroyed);
    frames.Step(0.5f, 0.5f);
    owner.reset();
    // Three steps of 0.5 s add up to 1.5 s, more than the wait of 1 s, so without the cancellation
    // the routine would have resumed.
    frames.Steps(3, 0.5f, 0.5f);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(localsDestroyed);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(frames.scheduler.WaitingCount(), 0u);
}

TEST(Task, AnAwaiterOfACanceledTaskReadsTaskCanceledError) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    auto owner = std::make_unique<TaskOwner>();
    auto bound = []() -> Task<int> { co_return co_await AfterFrames(2, 1); };
    std::string caught;
    // The task is taken by value and moved into the coroutine frame, so the routine itself keeps
    // alive what it awaits.
    auto awaiter = [](Task<int> awaited, std::string& message) -> Task<void> {
        try {
            co_await awaited;
        } catch (const TaskCanceledError& error) {
            message = error.what();
        }
    };
    Task<void> watching = awaiter(bound().BindTo(owner.get()), caught);
    // Same setup without a catch: TaskCanceledError leaves the routine, which then counts as
    // canceled and not as faulted.
    Task<int> passing = [](Task<int> awaited) -> Task<int> { co_return co_await awaited; }(bound().BindTo(owner.get()));
    owner.reset();
    frames.Steps(3);
    EXPECT_THAT(caught, HasSubstr("canceled"));
    EXPECT_TRUE(watching.IsCompletedSuccessfully());
    // Letting the cancellation pass cancels the awaiter too, silently.
    EXPECT_TRUE(passing.IsCanceled());
    Engine::StartDetached(std::move(passing));
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Task, AHelperTaskStopsWhenTheRoutineAwaitingItCannotResume) {
    ManualFrames frames;
    auto owner = std::make_unique<TaskOwner>();
    int helperSteps = 0;
    auto helper = [](int& stepsDone) -> Task<void> {
        for (int i = 0; i < 10; ++i) {
            ++stepsDone;
            co_await NextFrame();
        }
    };
    auto routine = [&helper](Engine::Handle<Engine::Object> bound, int& stepsDone) -> Task<void> {
        co_await Engine::CancelWhenDead(bound);
        co_await helper(stepsDone);
    };
    Task<void> task = routine(owner.get(), helperSteps);
    frames.Steps(2);
    // The first count comes inside the call and the second in the second step. Left running, the
    // helper would reach 5 after the three steps below.
    EXPECT_EQ(helperSteps, 2);
    owner.reset();
    frames.Steps(3);
    // The helper would touch what its caller's owner owned: it ends with it.
    EXPECT_EQ(helperSteps, 2);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(Task, BindingToAnOwnerThatIsAlreadyDeadCancelsAtOnce) {
    bool ranOn = false;
    Engine::Handle<Engine::Object> dead;
    {
        TaskOwner owner;
        // The handle outlives the object it was taken from and reads as dead once the block ends.
        dead = &owner;
    }
    auto routine = [](Engine::Handle<Engine::Object> bound, bool& flag) -> Task<void> {
        // The routine ends at this line without waiting for a frame, which is why the test needs
        // no scheduler.
        co_await Engine::CancelWhenDead(bound);
        flag = true;
    };
    Task<void> task = routine(dead, ranOn);
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(Task, ALiveOwnerChangesNothing) {
    ManualFrames frames;
    TaskOwner owner;
    Task<int> task = AfterFrames(2, 5).BindTo(&owner);
    // Two waits need three steps, the same as for a task without an owner.
    frames.Steps(3);
    EXPECT_EQ(task.Result(), 5);
}
