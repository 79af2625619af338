/*
 * Checks the clock behind the timed tweens: how elapsed time becomes progress, when a tween stops,
 * what switching it on and off applies, and whether it follows game time or real time.
 * RecordingTween logs progress values and switches instead of changing an object. The tests start
 * one, step frames of fixed length and compare the logs. Where an exact limit matters the steps
 * are binary fractions, so that sums such as 4 x 0.25 carry no rounding error.
 */
#include "ui/TweenInTime.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;
using ::testing::Pointwise;

// Records every progress the base applies.
class RecordingTween final : public HalvernTools::TweenInTime {
public:
    using TweenInTime::OnProgress;
    void OnProgress(float progress) override { progresses.push_back(progress); }
    // Runs after enabled has changed, so the list holds the new states: true, then false, for a
    // tween switched on and off.
    void OnEnabledChanged() override { switches.push_back(enabled); }
    std::vector<float> progresses;
    std::vector<bool> switches;
};

// The tween comes back switched off, since startsEnabled is left alone; the caller has to start
// it.
RecordingTween& MakeTween(float duration, bool realtime = false) {
    auto& tween = Engine::GameObject::Create("Tween").AddComponent<RecordingTween>();
    tween.duration = duration;
    tween.realtime = realtime;
    return tween;
}

TEST(TweenInTime, ProgressRisesToOneAtHalfADurationAndFallsBack) {
    struct Case {
        const char* name;
        float duration;
        float step;
        std::vector<float> expected;
    };
    // One duration covers the way up and the way back. With duration 1 and steps of 0.25, elapsed
    // 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5, 1 gives 0, and 1.25 begins the next loop at
    // 0.5.
    const Case cases[] = {
        {"duration 1, quarter steps", 1.0f, 0.25f, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
        {"duration 0.5, eighth steps", 0.5f, 0.125f, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
        {"duration 0.5, quarter steps", 0.5f, 0.25f, {1.0f, 0.0f, 1.0f, 0.0f, 1.0f}},
        // A zero duration would divide by zero: the tween sits at progress 1.
        {"zero duration", 0.0f, 0.25f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        RecordingTween& tween = MakeTween(c.duration);
        tween.PlayLooped();
        // Switching on applies a progress of its own; dropping it leaves one entry for each
        // stepped frame.
        tween.progresses.clear();
        engine.StepFrames(static_cast<int>(c.expected.size()), c.step);
        // Pointwise also compares the lengths, so a skipped or doubled progress in a frame fails
        // the test.
        EXPECT_THAT(tween.progresses, Pointwise(FloatEq(), c.expected));
    }
}

TEST(TweenInTime, PlayOnceStopsInTheFirstFrameBeyondOneDurationAtProgressZero) {
    TestSupport::EngineFixture engine;
    RecordingTween& tween = MakeTween(1.0f);
    tween.PlayOnce();
    EXPECT_TRUE(tween.enabled);
    engine.StepFrames(4, 0.25f);   // elapsed exactly 1: not beyond the duration yet
    EXPECT_TRUE(tween.enabled);
    // Elapsed would reach 1.25, beyond the one duration allowed, so the tween switches itself off
    // and its clock goes back to 0.
    engine.StepFrame(0.25f);
    EXPECT_FALSE(tween.enabled);
    EXPECT_EQ(tween.elapsed, 0.0f);
    // Switching on and off each apply progress 0; the frame that stops applies nothing else.
    EXPECT_THAT(tween.progresses, ElementsAre(0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_THAT(tween.switches, ElementsAre(true, false));
    // Frames after the stop must add nothing to the six values listed above.
    engine.StepFrames(3, 0.25f);
    EXPECT_EQ(tween.progresses.size(), 6u);
}

TEST(TweenInTime, PlayZeroAndPlayLoopedRunUntilSwitchedOff) {
    for (const bool looped : {false, true}) {
        SCOPED_TRACE(looped ? "PlayLooped" : "Play(0)");
        TestSupport::EngineFixture engine;
        RecordingTween& tween = MakeTween(0.5f);
        if (looped) {
            tween.PlayLooped();
        } else {
            tween.Play(0);
        }
        // 40 x 0.1 s is 4 s, or eight durations of 0.5 s, so a loop limit mistakenly taken from
        // the count 0 would have ended the tween by now.
        engine.StepFrames(40, 0.1f);
        EXPECT_TRUE(tween.enabled);
        tween.SetEnabled(false);
        EXPECT_FALSE(tween.enabled);
        EXPECT_EQ(tween.progresses.back(), 0.0f);
    }
}

TEST(TweenInTime, SwitchingOnARunningTweenKeepsItsClock) {
    TestSupport::EngineFixture engine;
    RecordingTween& tween = MakeTween(1.0f);
    tween.SetEnabled(true);
    engine.StepFrames(2, 0.125f);
    // Already on, so this must neither reset the 2 x 0.125 s on the clock nor call
    // OnEnabledChanged a second time.
    tween.SetEnabled(true);
    EXPECT_FLOAT_EQ(tween.elapsed, 0.25f);
    EXPECT_THAT(tween.switches, ElementsAre(true));
    // Play on a running tween changes only the loop count.
    tween.Play(3);
    EXPECT_FLOAT_EQ(tween.elapsed, 0.25f);
    EXPECT_EQ(tween.loopsCount, 3.0f);
}

TEST(TweenInTime, StartsEnabledRunsFromTheCreationStep) {
    TestSupport::EngineFixture engine;
    auto& object = Engine::GameObject::Create("Tween");
    // startsEnabled is read in the creation step, which waits until the object is active; the flag
    // has to be set before that.
    object.SetActive(false);
    auto& tween = object.AddComponent<RecordingTween>();
    tween.startsEnabled = true;
    object.SetActive(true);
    EXPECT_TRUE(tween.enabled);
    EXPECT_TRUE(tween.switches.empty());   // set directly, no switch
    engine.StepFrame(0.25f);
    // There is just one entry: with no switch there is no progress 0 ahead of the first frame's
    // value.
    EXPECT_THAT(tween.progresses, ElementsAre(0.5f));
}

TEST(TweenInTime, GameTimeTweensStandStillWhilePausedRealTimeOnesGoOn) {
    TestSupport::EngineFixture engine;
    RecordingTween& gameTime = MakeTween(1.0f, false);
    RecordingTween& realTime = MakeTween(1.0f, true);
    gameTime.PlayLooped();
    realTime.PlayLooped();
    Engine::Time::SetTimeScale(0.0f);
    engine.StepFrames(2, 0.25f);
    EXPECT_EQ(gameTime.elapsed, 0.0f);
    // A paused tween still applies its progress in each frame: one 0 from switching on, then one
    // for each of the two frames.
    EXPECT_THAT(gameTime.progresses, ElementsAre(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(realTime.elapsed, 0.5f);
    EXPECT_THAT(realTime.progresses, ElementsAre(0.0f, 0.5f, 1.0f));
    Engine::Time::SetTimeScale(2.0f);
    engine.StepFrame(0.125f);
    // The 0.125 s step counts double in game time, giving 0 + 0.25, while real time ignores the
    // scale and goes from 0.5 to 0.625.
    EXPECT_FLOAT_EQ(gameTime.elapsed, 0.25f);
    EXPECT_FLOAT_EQ(realTime.elapsed, 0.625f);
}

TEST(TweenInTime, PlayingCompletesOnceTheTweenSwitchedItselfOff) {
    TestSupport::EngineFixture engine;
    RecordingTween& tween = MakeTween(0.5f);
    Engine::Task<void> playing = tween.Playing(2);
    engine.StepFrames(4, 0.25f);   // elapsed 1 = 2 loops: still on
    EXPECT_FALSE(playing.IsCompleted());
    // Elapsed passes 2 x 0.5 s in this frame; the tween switches off and the waiting task
    // completes in the same frame.
    engine.StepFrame(0.25f);
    EXPECT_FALSE(tween.enabled);
    EXPECT_TRUE(playing.IsCompletedSuccessfully());

    Engine::Task<void> once = tween.PlayingOnce();
    EXPECT_FALSE(once.IsCompleted());
    // A tween that has stopped can be played again from 0: the third step brings it to 0.75 s,
    // beyond its single duration of 0.5 s.
    engine.StepFrames(3, 0.25f);
    EXPECT_TRUE(once.IsCompletedSuccessfully());
}

TEST(TweenInTime, PlayingEndsWhenTheTweenIsDestroyed) {
    TestSupport::EngineFixture engine;
    RecordingTween& tween = MakeTween(1.0f);
    Engine::Task<void> playing = tween.Playing(-1);
    engine.StepFrame(0.1f);
    engine.runtime().Destroy(&tween.gameObject());
    engine.StepFrames(2, 0.1f);
    // Destruction ends the wait as a success, not as a cancellation or an error, so code awaiting
    // the tween simply carries on.
    EXPECT_TRUE(playing.IsCompletedSuccessfully());
}

}  // namespace
