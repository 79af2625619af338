/*
 * Checks that work handed to RunOnWorker runs on another thread while the routine awaiting it
 * resumes on the main thread, during a frame step. Compose is the routine under test: it awaits
 * the work, notes the thread it resumed on and builds its result. Atomic flags hold the work back
 * where a test needs it still running when the scheduler shuts down or the owner dies.
 */
#include "engine/tasks/RunOnWorker.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/tasks/Awaitables.h"
#include "tests/engine/tasks/ManualFrames.h"

using Engine::RunOnWorker;
using Engine::Task;
using TaskTests::ManualFrames;

namespace {

class WorkOwner final : public Engine::Object {};

// Steps frames until the task is done, sleeping a little between them; gives up after a few seconds.
bool StepUntilDone(ManualFrames& frames, const Task<std::string>& task) {
    // The finished work can only resume the routine during a Step, so sleeping alone would never
    // complete the task. The sleep gives the worker time to run.
    for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
        frames.Step();
        if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task.IsCompleted();
}

// A default std::thread::id names no thread, so resumedOn keeping that value proves that the code
// after the co_await never ran.
Task<std::string> Compose(std::thread::id& resumedOn, std::function<std::string()> work) {
    std::string text = co_await RunOnWorker<std::string>(std::move(work));
    resumedOn = std::this_thread::get_id();
    co_return "mail: " + text;
}

}  // namespace

TEST(RunOnWorker, TheRoutineResumesOnTheMainThreadWithTheResult) {
    ManualFrames frames;
    std::thread::id workedOn;
    std::thread::id resumedOn;
    Task<std::string> task = Compose(resumedOn, [&workedOn] {
        workedOn = std::this_thread::get_id();
        return std::string("sent");
    });
    ASSERT_TRUE(StepUntilDone(frames, task));
    EXPECT_EQ(task.Result(), "mail: sent");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_NE(workedOn, std::this_thread::get_id());
}

TEST(RunOnWorker, AnExceptionOfTheWorkReachesTheAwaiter) {
    ManualFrames frames;
    std::thread::id resumedOn;
    Task<std::string> task = Compose(resumedOn, []() -> std::string { throw std::runtime_error("no connection"); });
    ASSERT_TRUE(StepUntilDone(frames, task));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW((void)task.Result(), std::runtime_error);
    EXPECT_EQ(TaskTests::FailureMessage(task), "no connection");

    // An empty function fails at once: the task is faulted with no step in between.
    Task<std::string> empty = RunOnWorker<std::string>({});
    EXPECT_TRUE(empty.IsFaulted());
    EXPECT_THROW((void)empty.Result(), Engine::EngineError);
}

TEST(RunOnWorker, ShutdownWaitsForTheWorkAndDropsItsResult) {
    ManualFrames frames;
    std::atomic<bool> release = false;
    std::atomic<bool> finished = false;
    std::thread::id resumedOn;
    Task<std::string> task = Compose(resumedOn, [&] {
        while (!release) std::this_thread::yield();
        finished = true;
        return std::string("late");
    });
    frames.Step();
    // CancelAll blocks until the work ends, and the work spins until release is set, so another
    // thread has to set it. Setting it after CancelAll on this thread would hang the test.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        release = true;
    });
    frames.scheduler.CancelAll();
    releaser.join();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(task.IsCanceled());
    frames.Steps(2);
    EXPECT_EQ(resumedOn, std::thread::id());
}

TEST(RunOnWorker, ARoutineWhoseOwnerDiedDuringTheWorkIsNotResumed) {
    ManualFrames frames;
    auto owner = std::make_unique<WorkOwner>();
    std::atomic<bool> release = false;
    std::thread::id resumedOn;
    Task<std::string> task = Compose(resumedOn, [&] {
                                 while (!release) std::this_thread::yield();
                                 return std::string("late");
                             }).BindTo(owner.get());
    // The owner dies while the work is still spinning; release comes after, so the result can't
    // arrive before the owner is gone.
    owner.reset();
    release = true;
    ASSERT_TRUE(StepUntilDone(frames, task));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(resumedOn, std::thread::id());
}
