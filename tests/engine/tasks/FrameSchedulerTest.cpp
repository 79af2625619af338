#include "engine/tasks/FrameScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/engine/tasks/ManualFrames.h"

using Engine::FrameScheduler;
using Engine::Task;
using TaskTests::ManualFrames;
using ::testing::ElementsAre;

namespace {

struct DestroyCounter {
    explicit DestroyCounter(int& count) : destroyed(count) {}
    ~DestroyCounter() { ++destroyed; }
    DestroyCounter(const DestroyCounter&) = delete;
    DestroyCounter& operator=(const DestroyCounter&) = delete;
    int& destroyed;
};

Task<int> WaitsForever(int& destroyed, bool& resumed, int kind) {
    DestroyCounter local(destroyed);
    switch (kind) {
        case 0: co_await Engine::WaitForSeconds(1000.0f); break;
        case 1: co_await Engine::WaitForSecondsRealtime(1000.0f); break;
        case 2: co_await Engine::WaitUntil([] { return false; }); break;
        default:
            for (;;) co_await Engine::WaitForEndOfFrame();
    }
    resumed = true;
    co_return 1;
}

}  // namespace

TEST(FrameScheduler, PostedFunctionsRunOnTheMainThreadInTheNextWaitStep) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    std::vector<std::string> ran;
    std::thread::id ranOn;
    std::thread poster([&] {
        frames.scheduler.Post([] { throw std::runtime_error("posted function failed"); });
        frames.scheduler.Post([&] {
            ranOn = std::this_thread::get_id();
            ran.push_back("from worker");
            frames.scheduler.Post([&] { ran.push_back("posted while draining"); });
        });
    });
    poster.join();
    EXPECT_TRUE(ran.empty());
    frames.scheduler.ResumeUpdateWaits(0.0f, 0.0f);
    EXPECT_THAT(ran, ElementsAre("from worker"));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(log.Contains("posted function failed"));
    frames.scheduler.ResumeEndOfFrame();
    frames.Step();
    EXPECT_THAT(ran, ElementsAre("from worker", "posted while draining"));
}

TEST(FrameScheduler, CancelAllDestroysEverySuspendedRoutineWithoutResumingIt) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    int destroyed = 0;
    bool resumed = false;
    std::vector<Task<int>> tasks;
    for (int kind = 0; kind < 4; ++kind) tasks.push_back(WaitsForever(destroyed, resumed, kind));
    auto awaiter = [](Task<int>& awaited, bool& resumedFlag) -> Task<void> {
        co_await awaited;
        resumedFlag = true;
    };
    Task<void> awaiting = awaiter(tasks[0], resumed);
    frames.Step();
    EXPECT_EQ(frames.scheduler.WaitingCount(), 4u);

    frames.scheduler.CancelAll();
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(frames.scheduler.WaitingCount(), 0u);
    for (const Task<int>& task : tasks) EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(awaiting.IsCanceled());
    frames.Steps(3, 1000.0f, 1000.0f);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(FrameScheduler, DestroyingTheSchedulerCleansUpWaitingRoutines) {
    int destroyed = 0;
    bool resumed = false;
    Task<int> task;
    {
        FrameScheduler scheduler;
        FrameScheduler::SetCurrent(&scheduler);
        task = WaitsForever(destroyed, resumed, 0);
    }
    EXPECT_EQ(FrameScheduler::Current(), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(FrameScheduler, TheRuntimeResumesRoutinesInItsFrames) {
    TestSupport::EngineFixture engine;
    ASSERT_EQ(FrameScheduler::Current(), &engine.runtime().scheduler());
    Engine::Time::SetTimeScale(0.0f);
    auto routine = [](bool realTime) -> Task<void> {
        if (realTime) {
            co_await Engine::WaitForSecondsRealtime(0.5f);
        } else {
            co_await Engine::WaitForSeconds(0.5f);
        }
    };
    Task<void> scaled = routine(false);
    Task<void> real = routine(true);
    engine.StepFrames(4, 0.25f);
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
    Engine::Time::SetTimeScale(1.0f);
    engine.StepFrames(2, 0.25f);
    EXPECT_TRUE(scaled.IsCompleted());
}
