/*
 * Plays the shake tween through engine frames and checks the poses it produces. A play begins with
 * a short shake phase that scales and rotates the object, goes on with an idle phase that only
 * scales it slightly, and ends at scale one with no rotation. The second test takes away the
 * duration or one of the phases and requires that the poses remain finite numbers.
 */
#include "ui/TweenShake.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

TEST(TweenShake, PlayOnceShakesThenBreathesAndEndsInTheRestPose) {
    TestSupport::EngineFixture engine;
    auto& object = Engine::GameObject::Create("Bumped");
    auto& shake = object.AddComponent<HalvernTools::TweenShake>();   // no target: its own transform
    shake.duration = 1.0f;
    shake.PlayOnce();
    // Playing once lasts less than a full loop here: 0.91 of the duration.
    EXPECT_FLOAT_EQ(shake.loopsCount, 0.91f);

    float largestShakeScale = 0.0f;
    float largestIdleScale = 0.0f;
    bool rotatedWhileShaking = false;
    int frames = 0;
    // The cap ends the loop if the tween never stops; the frame count check below then fails.
    while (shake.enabled && frames < 200) {
        engine.StepFrame(1.0f / 128.0f);   // exact in binary
        ++frames;
        // The stopping frame has already put the rest pose back, so it is counted but not sampled.
        if (!shake.enabled) break;
        const float scale = object.transform().localScale().x;
        // 0.09 x 128 = 11.52, so frames 1 to 11 belong to the shake phase and frame 12 is the
        // first idle one.
        if (shake.elapsed <= 0.09f) {
            largestShakeScale = std::max(largestShakeScale, scale);
            rotatedWhileShaking |= Quaternion::Angle(object.transform().localRotation(), Quaternion::identity) > 0.5f;
        } else {
            largestIdleScale = std::max(largestIdleScale, scale);
            EXPECT_EQ(object.transform().localRotation(), Quaternion::identity);
        }
    }
    // 0.91 s of a 1 s duration, stopping in the first frame beyond it (117 / 128 s).
    EXPECT_EQ(frames, 117);
    // Frames need not land exactly on the peak, hence the wide tolerance.
    EXPECT_NEAR(largestShakeScale, 1.2f, 0.01f);
    EXPECT_TRUE(rotatedWhileShaking);
    EXPECT_GT(largestIdleScale, 1.04f);
    EXPECT_LE(largestIdleScale, 1.05f + 1e-5f);
    EXPECT_EQ(object.transform().localScale(), Vector3::one);
    EXPECT_EQ(object.transform().localRotation(), Quaternion::identity);
}

TEST(TweenShake, DegenerateSettingsGiveFinitePoses) {
    struct Case {
        const char* name;
        float duration;
        float idleTimeFraction;
    };
    // idleTimeFraction is the point in the loop where the idle phase begins: 0 leaves no time
    // before it, 1 none after it.
    const Case cases[] = {{"zero duration", 0.0f, 0.09f},
                          {"no shake phase", 1.0f, 0.0f},
                          {"no idle phase", 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        auto& object = Engine::GameObject::Create("Bumped");
        auto& shake = object.AddComponent<HalvernTools::TweenShake>();
        shake.duration = c.duration;
        shake.idleTimeFraction = c.idleTimeFraction;
        shake.PlayLooped();
        for (int i = 0; i < 5; ++i) {
            engine.StepFrame(0.1f);
            const Vector3 scale = object.transform().localScale();
            // isfinite rejects both NaN and infinity, the results a division by a zero length
            // would give.
            EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z));
            EXPECT_TRUE(std::isfinite(object.transform().localRotation().w));
        }
    }
}

}  // namespace
