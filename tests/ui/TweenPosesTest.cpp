// The poses the transform tweens apply for a given progress.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "support/EngineFixture.h"
#include "ui/TweenJiggle.h"
#include "ui/TweenRotation.h"
#include "ui/TweenScale.h"

namespace {

using Engine::Vector3;

// OnProgress is called directly, so no frames are needed. The scale is 1 + (tgtScale - 1) x
// progress: at 0.5 that is 1 + 2 x 0.5 = 2. Progress 1.5 counts as 1 and -1 as 0, so the scale
// stays between 1 and 3.
TEST(TweenScale, ScalesUniformlyFromOneWithTheFactorClamped) {
    TestSupport::EngineFixture engine;
    auto& object = Engine::GameObject::Create("Scaled");
    auto& tween = object.AddComponent<HalvernTools::TweenScale>();
    tween.tgt = &object.transform();
    tween.tgtScale = 3.0f;
    const struct {
        float progress;
        float scale;
    } rows[] = {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 3.0f}, {1.5f, 3.0f}, {-1.0f, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.progress);
        tween.OnProgress(row.progress);
        EXPECT_EQ(object.transform().localScale(), Vector3(row.scale, row.scale, row.scale));
    }
}

TEST(TweenRotation, EasesTheEulerAnglesWithASmoothstep) {
    TestSupport::EngineFixture engine;
    auto& object = Engine::GameObject::Create("Turned");
    auto& tween = object.AddComponent<HalvernTools::TweenRotation>();
    tween.tgt = &object.transform();
    tween.angleStart = {0.0f, 0.0f, 10.0f};
    tween.angleEnd = {0.0f, 0.0f, 90.0f};
    // smoothstep(0.25) = 0.15625, smoothstep(0.5) = 0.5; outside 0..1 the progress is clamped.
    const struct {
        float progress;
        float z;
    } rows[] = {{0.0f, 10.0f}, {0.25f, 22.5f}, {0.5f, 50.0f}, {1.0f, 90.0f}, {2.0f, 90.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.progress);
        tween.OnProgress(row.progress);
        EXPECT_NEAR(object.transform().localEulerAngles().z, row.z, 1e-3f);
    }
}

TEST(TweenJiggle, OffsetsTheWorldPositionItWasCreatedAt) {
    for (const bool easeOut : {false, true}) {
        SCOPED_TRACE(easeOut ? "eased" : "linear");
        TestSupport::EngineFixture engine;
        auto& object = Engine::GameObject::Create("Jiggled");
        object.transform().SetPosition({1.0f, 2.0f, 3.0f});
        // The creation step takes startPosition from the target, so the object stays inactive
        // until the target is assigned.
        object.SetActive(false);
        auto& tween = object.AddComponent<HcUtils::TweenJiggle>();
        tween.target = &object.transform();
        tween.jiggle = {0.0f, 4.0f, 0.0f};
        tween.easeOut = easeOut;
        object.SetActive(true);
        EXPECT_EQ(tween.startPosition, Vector3(1.0f, 2.0f, 3.0f));
        // A third of the way, the linear offset is 4 / 3, while easing by sin(progress x pi / 2)
        // gives 4 x 0.5 = 2, hence y = 4.
        tween.OnProgress(1.0f / 3.0f);
        // sin(pi / 6) = 0.5 when eased.
        const float expectedY = easeOut ? 4.0f : 2.0f + 4.0f / 3.0f;
        EXPECT_NEAR(object.transform().position().y, expectedY, 1e-4f);
        // Both variants reach the full offset here. It is added to startPosition and not to the
        // current position, so y is 2 + 4 = 6 even though the previous call had already moved the
        // object.
        tween.OnProgress(1.0f);
        EXPECT_EQ(object.transform().position(), Vector3(1.0f, 6.0f, 3.0f));
    }
}

}  // namespace
