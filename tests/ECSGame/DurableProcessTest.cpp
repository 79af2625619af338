/*
 * Checks timed processes at two levels: first the value and its pure helpers, then the system that
 * advances them in a running game. The system tests build a root through GameRootFixture, put
 * processes on entities, and move time by manual updates, by frames, or by closing and relaunching
 * the app. CountingProcessSystem records the finishes of TestProcess records, so tests about
 * finishing put one on an entity.
 */
#include "ECSGame/DurableProcess.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/DurableProcessSystem.h"
#include "ECSGame/ECSUtils.h"
#include "GameRootFixture.h"

namespace FrameworkTest {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
namespace Utils = HalvernTools::ECSGame::DurableProcessUtils;
using HalvernTools::ECSGame::DurableProcess;
using HalvernTools::ECSGame::DurableProcessSystem;
using HalvernTools::ECSGame::GameRunningType;
using HalvernTools::ECSGame::OfflineType;

TEST(DurableProcess, ValueAndItsPureOperations) {
    const DurableProcess zero;
    // The speed is stored as its difference from 1, so zeroed memory means normal speed;
    // SetSpeed(3) further down therefore stores 2.
    EXPECT_EQ(zero.speed(), 1.0f) << "an all-zero process runs at speed 1";

    DurableProcess p = DurableProcess::Create(10.0f, 7.0f);
    EXPECT_EQ(p.remaining(), 3.0f);
    EXPECT_FLOAT_EQ(p.progress(), 0.7f);
    p.elapsed = 12.0f;
    EXPECT_EQ(p.progress(), 1.0f) << "overshoot reads as done";
    EXPECT_TRUE(p.finished());
    p.SetProgress(2.0f);
    EXPECT_EQ(p.elapsed, 10.0f);
    p.SetSpeed(3.0f);
    EXPECT_EQ(p._speedMinus1, 2.0f);

    // Four loops of a 10 s process last 2.5 s each; 7 s is two whole loops (5 s) plus 2 s into the
    // third. With -7 the remainder keeps its sign and gives -2.
    const DurableProcess loop = Utils::SplitLoops(DurableProcess::Create(10.0f, 7.0f), 4);
    EXPECT_EQ(loop.duration, 2.5f);
    EXPECT_EQ(loop.elapsed, 2.0f);
    EXPECT_EQ(Utils::SplitLoops(DurableProcess::Create(10.0f, -7.0f), 4).elapsed, -2.0f) << "the sign of elapsed";

    DurableProcess fast = DurableProcess::Create(5.0f, 1.0f, true);
    fast.paused = true;
    // Only the durations are added, 5 + 3 = 8. The first operand's elapsed second, its pause and
    // its offline flag must not reach the sum.
    const DurableProcess sum = Utils::Add(fast, DurableProcess::Create(3.0f));
    EXPECT_EQ(sum.duration, 8.0f);
    EXPECT_EQ(sum.elapsed, 0.0f);
    EXPECT_FALSE(sum.paused);
    EXPECT_FALSE(sum.ticksOffline);
    EXPECT_EQ(Utils::SpeedUp(DurableProcess::Create(1.0f), 2.0f).speed(), 2.0f);
    EXPECT_EQ(Utils::WithProgress(DurableProcess::Create(4.0f), 0.25f).elapsed, 1.0f);
    EXPECT_EQ(Utils::WithProgress(DurableProcess::Create(4.0f), -1.0f).elapsed, 0.0f);
    // The lengths are frame counts: 60 frames make 2 s, which is 30 frames a second.
    EXPECT_FLOAT_EQ(Utils::Join({15, 30, 15}).duration, 2.0f);

    // Segments of 10, 20, 10 frames; at progress 0.5 the middle one is half done.
    const DurableProcess whole = DurableProcess::Create(4.0f, 2.0f);
    // The 40 frames spread over 4 s, so 20 frames last 2 s. Half of the whole is frame 20, which
    // is 10 frames into the middle segment, or 1 s.
    const DurableProcess middle = Utils::Split(whole, 1, {10, 20, 10});
    EXPECT_FLOAT_EQ(middle.duration, 2.0f);
    EXPECT_FLOAT_EQ(middle.elapsed, 1.0f);
    EXPECT_EQ(Utils::Split(whole, 2, {10, 20, 10}).elapsed, 0.0f) << "a segment not reached yet";
    EXPECT_FLOAT_EQ(Utils::Split(whole, 0, {10, 20, 10}).elapsed, 1.0f) << "a segment already done";
    EXPECT_THROW((void)Utils::Split(whole, 3, {10, 20, 10}), std::out_of_range);

    DurableProcess ticked = DurableProcess::Create(10.0f);
    ticked.SetSpeed(2.0f);
    Utils::Tick(ticked, 1.5f);
    EXPECT_EQ(ticked.elapsed, 3.0f);
}

class DurableProcessSystemTest : public GameRootFixture {
protected:
    // A process that the first launch makes and saves; then the app stays closed for `closed` seconds.
    DurableProcess AfterClosed(DurableProcess process, double closed) {
        MakeRoot();
        const Engine::Entity e = ECSUtils::CreateEntity(process);
        // The same values also go into a TestProcess, so that the counting system sees a finish
        // that happens while the app is closed.
        ECSUtils::AddComponent(e, TestProcess{process.elapsed, process.duration, process.paused, process.ticksOffline});
        // The clock moves with no frame run, so the time counts as time away; a negative value
        // sets the clock back. The second MakeRoot then starts from the save of the first launch.
        engine.clock().AdvanceSeconds(closed);
        engine.Relaunch();
        MakeRoot();
        return ECSUtils::GetSingleComponentData<DurableProcess>(false);
    }
};

TEST_F(DurableProcessSystemTest, OnlineItFollowsGameTimeAndSpeed) {
    // In manual mode the test's own UpdateManual calls supply the time, which allows exact
    // comparisons of elapsed.
    TestRoot& root = MakeRoot([](TestRoot& r) { r.runningType = GameRunningType::Manual; });
    DurableProcess doubleSpeed = DurableProcess::Create(10.0f);
    doubleSpeed.SetSpeed(2.0f);
    const Engine::Entity fast = ECSUtils::CreateEntity(doubleSpeed);
    DurableProcess paused = DurableProcess::Create(10.0f);
    paused.paused = true;
    const Engine::Entity still = ECSUtils::CreateEntity(paused);

    root.UpdateManual(1.0f);   // the ticker's first update has delta 0
    for (int i = 0; i < 5; ++i) root.UpdateManual(1.0f);
    EXPECT_TRUE(ECSUtils::GetComponentData<DurableProcess>(fast).finished()) << "10 s at speed 2 after 5 s";
    EXPECT_EQ(ECSUtils::GetComponentData<DurableProcess>(fast).elapsed, 10.0f);
    EXPECT_EQ(ECSUtils::GetComponentData<DurableProcess>(still).elapsed, 0.0f);
    root.UpdateManual(1.0f);
    EXPECT_EQ(ECSUtils::GetComponentData<DurableProcess>(fast).elapsed, 10.0f) << "never advanced once finished";
}

TEST_F(DurableProcessSystemTest, ClosedAppAdvancesOnlyProcessesThatTickOffline) {
    struct Case {
        const char* name;
        DurableProcess process;
        double closed;
        float expectedElapsed;
        int finishes;
    };
    DurableProcess pausedOffline = DurableProcess::Create(100.0f, 60.0f, true);
    pausedOffline.paused = true;
    // The first case ends at 60 + 60 = 120 although the process lasts 100: elapsed is not cut at
    // the duration. A clock set back by 500 s must leave elapsed alone rather than reduce it.
    const Case cases[] = {
        {"40 s left, closed 60 s", DurableProcess::Create(100.0f, 60.0f, true), 60.0, 120.0f, 1},
        {"not ticking offline", DurableProcess::Create(100.0f, 60.0f, false), 60.0, 60.0f, 0},
        {"paused", pausedOffline, 60.0, 60.0f, 0},
        {"clock set back", DurableProcess::Create(100.0f, 60.0f, true), -500.0, 60.0f, 0},
        {"closed 10 s", DurableProcess::Create(100.0f, 60.0f, true), 10.0, 70.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AfterClosed reads the process as the single one in the world, so nothing may carry over
        // from the previous case.
        engine.Relaunch();
        Reset();
        const DurableProcess after = AfterClosed(c.process, c.closed);
        EXPECT_NEAR(after.elapsed, c.expectedElapsed, 1e-3f);
        const auto* counting = TestRoot::instance()->Get<CountingProcessSystem>();
        EXPECT_EQ(counting->finishedCount, c.finishes);
        // Another 1.5 s of play must add no finish: the first case is already done, and the last
        // stands near 70 of 100.
        engine.StepFrames(3, 0.5f);
        EXPECT_EQ(counting->finishedCount, c.finishes) << "a finished process finishes once";
    }
}

TEST_F(DurableProcessSystemTest, FirstLaunchAdvancesNothing) {
    TestRoot& root = MakeRoot();
    auto& ticker = *root.Get<DurableProcessSystem>();
    const Engine::Entity e = ECSUtils::CreateEntity(DurableProcess::Create(10.0f, 1.0f, true));
    // The same 5 s are ignored as a first launch but count after a loss of focus, taking elapsed
    // from 1 to 6.
    ticker.ApplyOfflineTime(5.0f, OfflineType::FirstLaunch);
    EXPECT_EQ(ECSUtils::GetComponentData<DurableProcess>(e).elapsed, 1.0f);
    ticker.ApplyOfflineTime(5.0f, OfflineType::AppOutOfFocus);
    EXPECT_EQ(ECSUtils::GetComponentData<DurableProcess>(e).elapsed, 6.0f);
}

TEST_F(DurableProcessSystemTest, OnFinishedGetsTheAdvancedProcess) {
    TestRoot& root = MakeRoot([](TestRoot& r) { r.runningType = GameRunningType::Manual; });
    const Engine::Entity e = ECSUtils::CreateEntity(TestProcess{0.0f, 1.0f, false, false});
    // This first update has delta 0 for the ticker, so only the 2 s of the next one count: elapsed
    // ends at 2, not 2.5, and passes the duration of 1.
    root.UpdateManual(0.5f);
    root.UpdateManual(2.0f);
    const auto* counting = root.Get<CountingProcessSystem>();
    EXPECT_EQ(counting->finishedCount, 1);
    EXPECT_EQ(counting->lastFinished.elapsed, 2.0f) << "OnFinished gets the advanced process";
    EXPECT_EQ(ECSUtils::GetComponentData<TestProcess>(e).elapsed, 2.0f);
}

}  // namespace
}  // namespace FrameworkTest
