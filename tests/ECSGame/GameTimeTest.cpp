/*
 * Checks how time away is measured and handed to controllers, how online and offline totals grow,
 * and how hard and soft pauses share the engine's time scale with the debug speed. The tests move
 * two separate times: frames advance game time, while the engine's manual clock moves when a test
 * advances it. Time away is the difference between the two, which is why tests often change one
 * and not the other. World data passes from one run to the next through the in-memory save.
 */
#include "ECSGame/GameTime.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/GameTimeController.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "GameRootFixture.h"

namespace FrameworkTest {
namespace {

using HalvernTools::ECSGame::DebugSettings;
using HalvernTools::ECSGame::GameTime;
using HalvernTools::ECSGame::GameTimeController;
using HalvernTools::ECSGame::OfflineType;

class GameTimeTest : public GameRootFixture {
protected:
    // Needs a root that is already initialised; the reference stays usable for as long as that
    // root lives.
    OfflineRecorder& recorder(TestRoot& root) { return *root.Get<OfflineRecorder>(); }
};

// A new game still calls the receivers once, with 0 seconds, so they can tell a first launch from
// a return with no time away.
TEST_F(GameTimeTest, NewGameHandsOutZeroAsFirstLaunch) {
    TestRoot& root = MakeRoot();
    const auto& received = recorder(root).received;
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, 0.0f);
    EXPECT_EQ(received[0].second, OfflineType::FirstLaunch);
    EXPECT_EQ(GameTimeController::totalOfflineTime(), 0.0f);
    EXPECT_EQ(GameTimeController::data().lastOnlineTimestamp, engine.clock().UtcNowTicks());
}

TEST_F(GameTimeTest, TimeAwayAtStartUpIsHandedOutOnceAfterEveryOnInited) {
    struct Case {
        const char* name;
        double closedSeconds;
        float expected;
    };
    const Case cases[] = {
        {"an hour", 3600.0, 3600.0f},
        {"half a second still counts at start-up", 0.5, 0.5f},
        {"a clock set back gives nothing, never less", -1000.0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Relaunch();
        Reset();
        MakeRoot();
        engine.StepFrames(3, 0.25f);
        const float offlineBefore = GameTimeController::totalOfflineTime();
        // The clock moves before the relaunch, whose quit step saves. The full 3600 seconds are
        // still counted afterwards, so the saved timestamp is that of the last frame and saving
        // does not renew it.
        engine.clock().AdvanceSeconds(c.closedSeconds);
        engine.Relaunch();
        // Leaves the snapshot in place, which a full Reset would drop, turning the next start into
        // a first launch.
        Events().Clear();

        TestRoot& root = MakeRoot();
        const auto& received = recorder(root).received;
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].second, OfflineType::AppClosed);
        EXPECT_NEAR(received[0].first, c.expected, 0.01f);
        EXPECT_NEAR(GameTimeController::totalOfflineTime(), offlineBefore + c.expected, 0.01f);
        // The game-time controller is last, so every other controller has run OnInited first.
        const std::vector<std::string> order = EventsOf({"A:OnInited", "B:OnInited", "C:OnInited", "offline"});
        EXPECT_EQ(order.back(), "offline");
        EXPECT_EQ(order.size(), 4u);
    }
}

TEST_F(GameTimeTest, BackgroundGapIsHandedOutWhileRunning) {
    TestRoot& root = MakeRoot();
    engine.StepFrames(2, 0.25f);
    // The clock runs 0.5 ahead while the next frame accounts for 0.25. The gap of 0.25 is below
    // the one second needed while running, though at start-up half a second is enough.
    engine.clock().AdvanceSeconds(0.5);   // stays under a second beyond the frame: nothing
    engine.StepFrame(0.25f);
    // Removes the entry of the first launch, so the size check below counts only the background
    // gap.
    recorder(root).received.clear();

    engine.runtime().SetBackground(true);
    engine.clock().AdvanceSeconds(10.0);
    engine.runtime().SetBackground(false);
    engine.StepFrame(1.0f / 60.0f);
    const auto& received = recorder(root).received;
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].second, OfflineType::AppOutOfFocus);
    // The frame's own delta is taken off because it counts as played time: 10 - 0.0167 is about
    // 9.983.
    EXPECT_NEAR(received[0].first, 10.0f - 1.0f / 60.0f, 1e-4f);

    engine.StepFrames(5, 1.0f / 60.0f);   // the manual clock stands: the gaps are negative
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(GameTimeTest, TotalsFollowGameTime) {
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    MakeRoot();
    engine.StepFrames(4, 0.5f);
    // 4 * 0.5 = 2.0, so the first frame counts in full, unlike a controller's own delta, which is
    // 0 on its first update.
    EXPECT_EQ(GameTimeController::totalOnlineTime(), 2.0f);
    EXPECT_EQ(GameTimeController::data().lastOnlineTimestamp, engine.clock().UtcNowTicks());
}

TEST_F(GameTimeTest, DebugSpeedAppliesWhileRunningAndNotWhilePaused) {
    MakeRoot();
    DebugSettings& settings = DebugSettings::instance();
    settings.SetTimeSpeed(2.0f);
    EXPECT_EQ(Engine::Time::timeScale(), 2.0f);

    // Changes the engine's scale behind the settings' back, which makes it visible whether setting
    // the same speed again writes anything.
    Engine::Time::SetTimeScale(1.5f);
    settings.SetTimeSpeed(2.0f);
    EXPECT_EQ(Engine::Time::timeScale(), 1.5f) << "an equal value changes nothing";

    GameTime::Pause();
    EXPECT_TRUE(GameTime::paused());
    settings.SetTimeSpeed(3.0f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "a running pause is kept";
    GameTime::Unpause();
    // The speed set during the pause was stored, and unpausing applies it: 3.0, not the earlier
    // 2.0. With the root's speed at 0.5 the product below is 1.5.
    EXPECT_EQ(Engine::Time::timeScale(), 3.0f);

    TestRoot::instance()->SetTimeSpeed(0.5f);
    EXPECT_EQ(Engine::Time::timeScale(), 1.5f) << "debug speed times the root's speed";
    EXPECT_EQ(GameTime::GetSpeedWithPause(true), 0.0f);
}

TEST_F(GameTimeTest, SoftPauseFollowsTheSmoothstepOnRealTime) {
    MakeRoot();
    DebugSettings::instance().SetTimeSpeed(2.0f);
    Engine::Task<void> change = GameTime::SetPauseSoft(true, 0.5f);
    EXPECT_TRUE(GameTime::IsChangingSoft());
    EXPECT_EQ(Engine::Time::timeScale(), 2.0f) << "progress 0 is reported inside the call";

    std::vector<float> scales;
    // Five frames of 0.1 cover the 0.5 seconds; the limit of 8 leaves room for rounding and keeps
    // a change that never completes from looping forever.
    for (int i = 0; i < 8 && !change.IsCompleted(); ++i) {
        engine.StepFrame(0.1f);
        scales.push_back(Engine::Time::timeScale());
    }
    ASSERT_TRUE(change.IsCompleted());
    EXPECT_FALSE(GameTime::IsChangingSoft());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    ASSERT_GE(scales.size(), 5u);
    // Leaves out the last frame, whose scale of 0 is checked above. After the first frame p = 0.2,
    // s = 0.04 * 2.6 = 0.104 and the scale is 2 - 0.208 = 1.792.
    for (std::size_t i = 0; i + 1 < scales.size(); ++i) {
        const float p = std::min(1.0f, 0.1f * static_cast<float>(i + 1) / 0.5f);
        const float s = p * p * (3.0f - 2.0f * p);
        EXPECT_NEAR(scales[i], 2.0f - 2.0f * s, 1e-4f) << "frame " << i;
    }

    // Already paused: finishes at once.
    Engine::Task<void> again = GameTime::PauseSoft(0.5f);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_FALSE(GameTime::IsChangingSoft());
}

TEST_F(GameTimeTest, HardPauseDuringASoftChangeIsLoggedAndApplied) {
    MakeRoot();
    TestSupport::LogCapture log;
    Engine::Task<void> change = GameTime::PauseSoft(1.0f);
    // Takes effect at once but does not cancel the running change, which goes on writing the scale
    // and ends at its own target of 0 after 1.0 second.
    GameTime::SetPause(false);
    EXPECT_TRUE(log.Contains("pause set to False while pause was changing soft"));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    engine.StepSeconds(1.2f, 0.1f);
    EXPECT_TRUE(change.IsCompleted());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the soft change's end value stands";
}

TEST_F(GameTimeTest, ASoftChangeCutOffByTheEndOfARunDoesNotLeakIntoTheNext) {
    MakeRoot();
    Engine::Task<void> change = GameTime::PauseSoft(5.0f);
    EXPECT_TRUE(GameTime::IsChangingSoft());
    // Ends the run long before the 5 seconds are over, so the change cannot finish by itself and
    // its state has to be cleared along with the run.
    engine.Relaunch();
    EXPECT_FALSE(GameTime::IsChangingSoft());
}

}  // namespace
}  // namespace FrameworkTest
