/*
 * Steps a ClipPlayer through simulated frames to pin down when playback ends: by itself for a
 * one-shot clip, on Stop for a looping one, and when the owning object is deactivated.
 */
#include "engine/animation/ClipPlayer.h"

#include <gtest/gtest.h>

#include "support/UiTestTree.h"

namespace {

using Engine::AnimationClip;
using Engine::ClipPlayer;
using TestSupport::EngineFixture;

TEST(ClipPlayer, PlaysOnGameTimeUntilTheClipEnds) {
    EngineFixture engine;
    AnimationClip appear("appear", 0.5f);
    AnimationClip idle("idle", 0.25f, true);
    auto& player = Engine::GameObject::Create("Marker").AddComponent<ClipPlayer>();
    player.clips = {&appear, &idle};
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.Play());   // no default clip

    ASSERT_TRUE(player.Play("appear"));
    engine.StepFrames(2, 0.2f);
    EXPECT_TRUE(player.isPlaying());
    // Two frames reach 0.4 s of the 0.5 s clip; this third one passes its end at 0.6 s.
    engine.StepFrame(0.2f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(ClipPlayer::ClipLength(&appear), 0.5f);

    // A looping clip goes on until stopped; game time at scale 0 holds it.
    ASSERT_TRUE(player.Play("idle"));
    engine.StepFrames(5, 0.2f);
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.Play("missing"));

    player.Play("appear");
    engine.runtime().time().timeScale = 0.0f;
    // These frames add up to a full second, twice the clip's length, so unscaled time would have
    // ended it.
    engine.StepFrames(5, 0.2f);
    EXPECT_TRUE(player.isPlaying());
    player.gameObject().SetActive(false);
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
