/*
 * Checks when suspended routines and posted functions run, and how they end. A routine runs up to
 * its first co_await inside the call that makes it, and its wait goes to the scheduler set by
 * SetCurrent, so one must be current before the routine is called. Some tests step a scheduler by
 * hand, through ManualFrames or with ResumeUpdateWaits and ResumeEndOfFrame; others run the engine
 * through EngineFixture. Where the engine creates the component that begins a wait, the static
 * fields of WaitStarter carry the case in and the resume frame out.
 */
#include "engine/tasks/FrameScheduler.h"

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"
#include "engine/scene/SceneService.h"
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

// Held as a local of a routine, it adds one to the count when the coroutine frame goes, whether
// the routine ended or was destroyed while suspended. The counter is a reference and must outlive
// the routine.
struct DestroyCounter {
    explicit DestroyCounter(int& count) : destroyed(count) {}
    ~DestroyCounter() { ++destroyed; }
    DestroyCounter(const DestroyCounter&) = delete;
    DestroyCounter& operator=(const DestroyCounter&) = delete;
    int& destroyed;
};

// The local is built before the first wait, so it already exists when the call returns. Kinds 0 to
// 2 would set the flag if they were resumed to the end; any other kind wakes at each end of frame
// and waits again, so it stays registered however many frames pass.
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

// UntilSecondCheck: a condition false when the wait begins and true at every later check.
enum class Wait { NextFrame, HalfSecond, HalfSecondRealtime, UntilSecondCheck };

// Waits, then notes the frame (Time::frameCount) it resumed in.
Task<void> WaitThenNote(Wait wait, int& resumedIn) {
    // Lives in the coroutine frame, so the condition may hold a reference to it across the
    // suspension. The first check gives 1 > 1, false, and the second 2 > 1, true.
    int checks = 0;
    switch (wait) {
        case Wait::NextFrame: co_await Engine::NextFrame(); break;
        case Wait::HalfSecond: co_await Engine::WaitForSeconds(0.5f); break;
        case Wait::HalfSecondRealtime: co_await Engine::WaitForSecondsRealtime(0.5f); break;
        case Wait::UntilSecondCheck: co_await Engine::WaitUntil([&checks] { return ++checks > 1; }); break;
    }
    resumedIn = Engine::Time::frameCount();
}

// Begins the wait of the running test in its creation step, or in its frame step of frame 2.
class WaitStarter final : public Engine::Component {
public:
    // Static because the engine constructs the component, from scene JSON or through AddComponent,
    // and the test has no constructor call to pass values to. They must be set before the
    // component is created, since Awake reads them.
    static inline Wait wait = Wait::NextFrame;
    static inline bool inUpdateOfFrame2 = false;
    static inline int resumedIn = -1;

    void Awake() override {
        if (!inUpdateOfFrame2) Begin();
    }
    void Update() override {
        // The frame test makes Begin run once, although Update is called again in later frames.
        if (inUpdateOfFrame2 && Engine::Time::frameCount() == 2) Begin();
    }

private:
    // The task is dropped on purpose: the routine goes on without it and reports through the
    // static resumedIn, which outlives both the task and the component.
    static void Begin() { (void)WaitThenNote(wait, resumedIn); }
};

}  // namespace

TEST(FrameScheduler, PostedFunctionsRunOnTheMainThreadInTheNextWaitStep) {
    TestSupport::LogCapture log;
    ManualFrames frames;
    std::vector<std::string> ran;
    std::thread::id ranOn;
    std::thread poster([&] {
        // The two throwing functions are queued ahead of the recording one, so the test also shows
        // that an exception doesn't keep later functions from running.
        frames.scheduler.Post([] { throw std::runtime_error("posted function failed"); });
        frames.scheduler.Post([] { throw 7; });
        frames.scheduler.Post([&] {
            ranOn = std::this_thread::get_id();
            ran.push_back("from worker");
            // Posted while the queue is being run, this function waits for the following wait step
            // instead of joining the current one. A function that reposts itself therefore can't
            // keep one step going forever.
            frames.scheduler.Post([&] { ran.push_back("posted while draining"); });
        });
    });
    // Joining first makes sure the three posts are queued before the wait step, and keeps the
    // worker from touching the locals it captured by reference.
    poster.join();
    EXPECT_TRUE(ran.empty());
    frames.scheduler.ResumeUpdateWaits(0.0f, 0.0f);
    EXPECT_THAT(ran, ElementsAre("from worker"));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A std::exception is logged by its what() alone; the thrown 7 has no message, so a fixed line
    // stands in for it.
    EXPECT_THAT(log.Errors(),
                ElementsAre("posted function failed",
                            "FrameScheduler: a posted function threw an exception that is not a std::exception"));
    // Ends the frame whose wait step was called by hand above, because Step() starts with a wait
    // step of its own.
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
    // The task and the flag are parameters, not captures: a coroutine keeps its parameters in its
    // frame, while captures stay in the lambda object and die with it.
    auto awaiter = [](Task<int>& awaited, bool& resumedFlag) -> Task<void> {
        co_await awaited;
        resumedFlag = true;
    };
    Task<void> awaiting = awaiter(tasks[0], resumed);
    frames.Step();
    // The awaiter hangs on tasks[0] and not on the scheduler, so five routines are suspended but
    // four are counted. The end-of-frame routine was resumed by the step and is waiting again.
    EXPECT_EQ(frames.scheduler.WaitingCount(), 4u);

    frames.scheduler.CancelAll();
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(frames.scheduler.WaitingCount(), 0u);
    for (const Task<int>& task : tasks) EXPECT_TRUE(task.IsCanceled());
    // The awaiter has no wait of its own to cancel; cancellation reaches it through the task it
    // awaits.
    EXPECT_TRUE(awaiting.IsCanceled());
    // Three steps of 1000 seconds would make both timed waits due, so a routine left behind by
    // CancelAll would show itself here.
    frames.Steps(3, 1000.0f, 1000.0f);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(FrameScheduler, DestroyingTheSchedulerCleansUpWaitingRoutines) {
    int destroyed = 0;
    bool resumed = false;
    // Declared outside the block so that it outlives the scheduler and can still be asked how its
    // routine ended.
    Task<int> task;
    {
        FrameScheduler scheduler;
        FrameScheduler::SetCurrent(&scheduler);
        task = WaitsForever(destroyed, resumed, 0);
    }
    // SetCurrent is not called again before this check: the destructor itself clears the current
    // pointer.
    EXPECT_EQ(FrameScheduler::Current(), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(FrameScheduler, TheRuntimeResumesRoutinesInItsFrames) {
    TestSupport::EngineFixture engine;
    ASSERT_EQ(FrameScheduler::Current(), &engine.runtime().scheduler());
    // At scale 0 scaled time stands still while real time goes on, which separates the two kinds
    // of wait.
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
    // Four frames of 0.25 s give 1 s of real time, past the 0.5 s asked for, but 0 s of scaled
    // time.
    engine.StepFrames(4, 0.25f);
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
    Engine::Time::SetTimeScale(1.0f);
    // The scaled wait had gained nothing so far, so it needs both frames: 2 x 0.25 s = 0.5 s.
    engine.StepFrames(2, 0.25f);
    EXPECT_TRUE(scaled.IsCompleted());
}

// A wait lasts from the moment it began, inside a frame or between two: with 0.25 s frames, half a
// second begun before frame N + 1 has passed at the end of frame N + 2.
TEST(FrameScheduler, WaitsBegunOutsideAFrameCountFromTheNextFrame) {
    enum class Where {
        BeforeTheFirstFrame,
        BetweenFrames,
        InAFrameStep,
        InASceneLoadBeforeTheFirstFrame,
        InASceneLoadAtTheEndOfAFrame
    };
    struct Case {
        const char* name;
        Where where;
        Wait wait;
        int expectedFrame;
    };
    // For example, 0.5 s begun after frame 2 gains 0.25 s in frame 3 and 0.25 s in frame 4, so it
    // resumes in 4. Begun during frame 2 it also resumes in 4, because the frame it starts in adds
    // nothing. The numbers rely on the frame count starting over with each case's engine.
    const Case cases[] = {
        {"next frame, before the first frame", Where::BeforeTheFirstFrame, Wait::NextFrame, 1},
        {"0.5 s, before the first frame", Where::BeforeTheFirstFrame, Wait::HalfSecond, 2},
        {"0.5 s real time, before the first frame", Where::BeforeTheFirstFrame, Wait::HalfSecondRealtime, 2},
        {"a condition, before the first frame", Where::BeforeTheFirstFrame, Wait::UntilSecondCheck, 1},
        {"next frame, after frame 2", Where::BetweenFrames, Wait::NextFrame, 3},
        {"0.5 s, after frame 2", Where::BetweenFrames, Wait::HalfSecond, 4},
        {"0.5 s real time, after frame 2", Where::BetweenFrames, Wait::HalfSecondRealtime, 4},
        {"next frame, in the frame step of frame 2", Where::InAFrameStep, Wait::NextFrame, 3},
        {"0.5 s, in the frame step of frame 2", Where::InAFrameStep, Wait::HalfSecond, 4},
        {"a condition, in the frame step of frame 2", Where::InAFrameStep, Wait::UntilSecondCheck, 3},
        {"next frame, loading the first scene", Where::InASceneLoadBeforeTheFirstFrame, Wait::NextFrame, 1},
        {"0.5 s, loading the first scene", Where::InASceneLoadBeforeTheFirstFrame, Wait::HalfSecond, 2},
        {"next frame, a scene load at the end of frame 2", Where::InASceneLoadAtTheEndOfAFrame, Wait::NextFrame, 3},
        {"0.5 s, a scene load at the end of frame 2", Where::InASceneLoadAtTheEndOfAFrame, Wait::HalfSecond, 4},
        {"0.5 s real time, a scene load at the end of frame 2", Where::InASceneLoadAtTheEndOfAFrame,
         Wait::HalfSecondRealtime, 4},
        {"a condition, a scene load at the end of frame 2", Where::InASceneLoadAtTheEndOfAFrame, Wait::UntilSecondCheck,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixtureOptions options;
        // The scene file names the component by the string "WaitStarter", so the type must be
        // registered before that scene is loaded.
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            registry.Class<WaitStarter, Engine::Component>("WaitStarter", "Tests.Tasks.WaitStarter");
        };
        TestSupport::EngineFixture engine(options);
        engine.WriteAsset("BuildScenes.json", R"(["Scenes/Waits.json"])");
        engine.WriteAsset("Scenes/Waits.json",
                          R"({"objects": [{"name": "Starter", "components": [{"type": "WaitStarter"}]}]})");
        WaitStarter::wait = c.wait;
        WaitStarter::inUpdateOfFrame2 = c.where == Where::InAFrameStep;
        // The statics keep their values from one case to the next; an old frame number left here
        // would end the stepping loop below at once.
        WaitStarter::resumedIn = -1;
        // Stays empty in the cases where a WaitStarter begins the wait.
        Task<void> direct;
        switch (c.where) {
            case Where::BeforeTheFirstFrame: direct = WaitThenNote(c.wait, WaitStarter::resumedIn); break;
            case Where::BetweenFrames:
                engine.StepFrames(2, 0.25f);
                direct = WaitThenNote(c.wait, WaitStarter::resumedIn);
                break;
            case Where::InAFrameStep:
                engine.StepFrame(0.25f);
                // Created after frame 1 with the update flag set, so Awake does nothing and the
                // wait begins in the Update of frame 2, which the loop below steps.
                Engine::GameObject::Create("Starter").AddComponent<WaitStarter>();
                break;
            case Where::InASceneLoadBeforeTheFirstFrame: ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0)); break;
            case Where::InASceneLoadAtTheEndOfAFrame:
                engine.StepFrame(0.25f);
                // This only asks for the load. It is carried out during the next StepFrame, frame
                // 2, and the Find below confirms that the starter exists by then.
                Engine::SceneManager::LoadScene(0);
                engine.StepFrame(0.25f);
                ASSERT_NE(Engine::GameObject::Find("Starter"), nullptr);
                break;
        }
        // Stops at the first resume. The limit of six frames turns a wait that never ends into a
        // failed comparison with -1 instead of a hang.
        for (int frame = 0; frame < 6 && WaitStarter::resumedIn < 0; ++frame) engine.StepFrame(0.25f);
        EXPECT_EQ(WaitStarter::resumedIn, c.expectedFrame);
    }
}

// Driven by hand without BeginFrame, the wait step begins the frame: what runs between the end of
// one frame and the next wait step is outside any frame.
TEST(FrameScheduler, TheWaitStepBeginsAFrameThatWasNotBegun) {
    FrameScheduler scheduler;
    FrameScheduler::SetCurrent(&scheduler);
    int resumes = 0;
    auto routine = [](int& count) -> Task<void> {
        co_await Engine::NextFrame();
        ++count;
        // This wait begins inside the wait step that resumed the first one, and that same step
        // must not resume it too; hence one resume per step in the checks below.
        co_await Engine::NextFrame();
        ++count;
    };
    Task<void> task = routine(resumes);
    scheduler.ResumeUpdateWaits(0.1f, 0.1f);
    EXPECT_EQ(resumes, 1);   // begun before the first frame
    scheduler.ResumeEndOfFrame();
    scheduler.ResumeUpdateWaits(0.1f, 0.1f);
    EXPECT_EQ(resumes, 2);
    scheduler.ResumeEndOfFrame();
    EXPECT_TRUE(task.IsCompleted());
    FrameScheduler::SetCurrent(nullptr);
}

// Post is the only member another thread may call, and no pass may start another from inside it:
// each misuse stops the program at once, naming what was misused.
TEST(FrameSchedulerDeathTest, AnotherThreadOrAPassWithinAPassAborts) {
    // In this style the child process runs the test program afresh up to the death statement
    // instead of going on from a plain fork, which matters because these cases start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Joins at once, so the action has ended, or stopped the program, before the row goes on.
    const auto onAnotherThread = [](const std::function<void()>& action) { std::thread(action).join(); };
    const auto waitForNextFrame = []() -> Task<void> { co_await Engine::NextFrame(); };
    struct Row {
        const char* misuse;
        std::function<void(FrameScheduler&)> run;
        // Matched as a regular expression against what the dying process writes to stderr.
        const char* message;
    };
    const Row rows[] = {
        {"a wait begun on another thread", [&](FrameScheduler&) { onAnotherThread([&] { (void)waitForNextFrame(); }); },
         "FrameScheduler: waits begin on the main thread only"},
        {"the wait step on another thread",
         [&](FrameScheduler& scheduler) { onAnotherThread([&] { scheduler.ResumeUpdateWaits(0.0f, 0.0f); }); },
         "FrameScheduler: ResumeUpdateWaits called from another thread"},
        {"the wait step from inside the wait step",
         [](FrameScheduler& scheduler) {
             // The posted function runs while the wait step is draining the queue, so its call is
             // nested inside that pass.
             scheduler.Post([&] { scheduler.ResumeUpdateWaits(0.0f, 0.0f); });
             scheduler.ResumeUpdateWaits(0.0f, 0.0f);
         },
         "FrameScheduler: ResumeUpdateWaits called from inside a pass"},
        {"the end of the frame on another thread",
         [&](FrameScheduler& scheduler) { onAnotherThread([&] { scheduler.ResumeEndOfFrame(); }); },
         "FrameScheduler: ResumeEndOfFrame called from another thread"},
        {"the end of the frame from inside the wait step",
         [](FrameScheduler& scheduler) {
             scheduler.Post([&] { scheduler.ResumeEndOfFrame(); });
             scheduler.ResumeUpdateWaits(0.0f, 0.0f);
         },
         "FrameScheduler: ResumeEndOfFrame called from inside a pass"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.misuse);
        // The block runs in the child process, so the scheduler is made there and the abort leaves
        // the remaining rows untouched.
        EXPECT_DEATH(
            {
                ManualFrames frames;
                row.run(frames.scheduler);
            },
            row.message);
    }
}
