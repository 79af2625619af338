/*
 * Checks the helpers that fit looped animations into a given duration, start and inspect
 * animations, collect clips, and map runtime platforms to target platforms. The fitting tests are
 * plain arithmetic and need no engine. The animator tests share AnimatedObject, which sets up an
 * engine, a controller with two clips and an animator that plays them, and they move time on by
 * stepping frames by hand.
 */
#include "foundation/AnimUtils.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/Errors.h"
#include "foundation/TargetPlatformUtils.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Animator;
using Engine::RuntimeAnimatorController;
using TestSupport::EngineFixture;
using namespace HalvernTools;

TEST(AnimUtils, FitDurationFpsRoundsLoopsHalfToEvenAndKeepsOne) {
    struct Case {
        float duration;
        int notLooped;
        int looped;
        int loops;
        float fps;
    };
    // The loops are the frames left at 30 fps divided by the looped part, and the rate is then
    // stretched to fill the duration. For 2 s that is (60 - 10) / 20 = 2.5, rounded to the even 2,
    // and (10 + 2 * 20) / 2 = 25 fps. For 1 s, 30 / 20 = 1.5 also rounds to 2. For 0.1 s the
    // result would be below one loop, so one is kept, at 30 / 0.1 = 300 fps.
    const Case cases[] = {{2.0f, 10, 20, 2, 25.0f},
                          {0.1f, 10, 20, 1, 300.0f},
                          {3.0f, 10, 20, 4, 30.0f},
                          {1.0f, 0, 10, 3, 30.0f},
                          {1.0f, 0, 20, 2, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " looped " << c.looped);
        const AnimUtils::FpsFit fit = AnimUtils::FitDurationFPS(c.duration, c.notLooped, c.looped);
        EXPECT_EQ(fit.loops, c.loops);
        EXPECT_FLOAT_EQ(fit.fps, c.fps);
    }
    // The same tie in seconds: (2 - 1/3) / (2/3) = 2.5 gives 2 loops, which last 5/3 s and so play
    // at 5/6 speed to fill 2 s.
    const AnimUtils::SpeedFit speed = AnimUtils::FitDuration(2.0f, 1.0f / 3.0f, 2.0f / 3.0f);
    EXPECT_EQ(speed.loops, 2);
    EXPECT_FLOAT_EQ(speed.speed, (2.0f * (2.0f / 3.0f) + 1.0f / 3.0f) / 2.0f);
}

// The engine is declared first, so it is running when the constructor creates the object. The
// controller is owned here, and the animator is given only a plain pointer to it.
struct AnimatedObject {
    EngineFixture engine;
    std::unique_ptr<RuntimeAnimatorController> controller = std::make_unique<RuntimeAnimatorController>();
    Animator* animator = nullptr;
    AnimatedObject() {
        // Added first, this is the state the animator starts in: a loop of one second.
        controller->AddStateWithClip("Idle", 1.0f, true);
        controller->AddStateWithClip("Wave", 2.0f);
        animator = &Engine::GameObject::Create("Figure").AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller.get());
    }
};

TEST(AnimUtils, IsPlayingUntilTheFirstPassEndsEvenForALoop) {
    AnimatedObject object;
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    EXPECT_TRUE(AnimUtils::IsPlaying(*object.animator));
    object.engine.StepFrame(0.9f);
    EXPECT_TRUE(AnimUtils::IsPlaying(*object.animator));
    // 1.1 s in all, just past the first pass of the 1 s clip.
    object.engine.StepFrame(0.2f);
    EXPECT_FALSE(AnimUtils::IsPlaying(*object.animator)) << "a looping state counts as finished after one pass";
}

TEST(AnimUtils, UpdateShownAnimationShowsThePoseAtOnceOnlyWhenActive) {
    AnimatedObject object;
    Utils::UpdateShownAnimation("Wave", 0.75f, *object.animator);
    // No frame is stepped between the call and this read, so the state must already have been
    // applied inside the call.
    auto info = object.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Wave");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.75f);

    object.animator->gameObject().SetActive(false);
    Utils::UpdateShownAnimation("Idle", 0.1f, *object.animator);
    info = object.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Wave") << "an inactive object is left alone";
}

TEST(AnimUtils, ClipsInControllerOrderAndDuplicateNamesFail) {
    AnimatedObject object;
    std::vector<std::string> names;
    AnimUtils::IterateClips(*object.animator, [&names](Engine::AnimationClip& clip) { names.push_back(clip.name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Wave"}));
    const auto clips = Utils::GetClipsDict(*object.animator);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FLOAT_EQ(clips.at("Wave")->length, 2.0f);

    // A second clip under an existing name cannot share a key, so the dictionary fails instead of
    // dropping one of them.
    object.controller->AddClip("Wave", 3.0f);
    EXPECT_THROW(static_cast<void>(Utils::GetClipsDict(*object.animator)), DuplicateKeyError);
}

TEST(TargetPlatformUtils, AndroidOnlyOnAndroid) {
    struct Case {
        Engine::RuntimePlatform platform;
        TargetPlatform expected;
    };
    // Android is the only platform here that maps to itself. The Linux editor and player count as
    // IOS, so mapping a platform there and back need not return the same one.
    const Case cases[] = {{Engine::RuntimePlatform::Android, TargetPlatform::Android},
                          {Engine::RuntimePlatform::IPhonePlayer, TargetPlatform::IOS},
                          {Engine::RuntimePlatform::EditorLinux, TargetPlatform::IOS},
                          {Engine::RuntimePlatform::LinuxPlayer, TargetPlatform::IOS}};
    EngineFixture engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::RuntimePlatformName(c.platform));
        // Changed while the same engine runs, so current() has to read the platform anew on each
        // call.
        engine.runtime().application().platform = c.platform;
        EXPECT_EQ(TargetPlatformUtils::current(), c.expected);
    }
    EXPECT_EQ(TargetPlatformUtils::ToRuntimePlatform(TargetPlatform::Android), Engine::RuntimePlatform::Android);
    EXPECT_EQ(TargetPlatformUtils::ToRuntimePlatform(TargetPlatform::IOS), Engine::RuntimePlatform::IPhonePlayer);
}

}  // namespace
