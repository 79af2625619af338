/*
 * Checks the tween shortcuts that animate a transform or an image directly. Each test starts an
 * EngineFixture, builds a Target inside it, makes a tween and then steps frames by hand, reading
 * the target back between steps. The fixture has to come first, because the objects and tweens
 * live in its runtime. Frames last 1/32 s, which a float holds exactly, so 8 frames are exactly
 * half of the 0.5 s duration and 16 are all of it.
 */
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

// An object at local height 2, scale 1, with an image of alpha 0.5.
struct Target {
    // Declared before image, whose initializer uses it: members are initialized in declaration
    // order. Both are references to objects the engine holds, so a Target does not keep them
    // alive.
    Engine::GameObject& object = Engine::GameObject::Create("Target");
    Engine::Image& image = object.AddComponent<Engine::Image>();
    Target() {
        object.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        image.color = {0.2f, 0.4f, 0.6f, 0.5f};
    }
};

// Each shortcut starts from the value the target has when it is made, leaves the rest of the
// target alone, and ends on `to` after its duration (0.5 s here, 16 frames of 1/32 s).
TEST(TweenShortcuts, MoveOneValueOfTheirTargetFromWhereItIsToTheEnd) {
    struct Case {
        const char* name;
        std::function<Engine::TweenHandle(Target&)> make;
        std::function<float(const Target&)> read;
        float start, end;
        // Tells whether the parts of the target that the tween should leave alone still have their
        // old values.
        std::function<bool(const Target&)> untouched;
    };
    const Case cases[] = {
        {"local height", [](Target& t) { return Engine::TweenLocalY(t.object.transform(), 5.0f, 0.5f); },
         [](const Target& t) { return t.object.transform().localPosition().y; }, 2.0f, 5.0f,
         [](const Target& t) {
             return t.object.transform().localPosition().x == 1.0f && t.object.transform().localPosition().z == 3.0f;
         }},
        {"local scale",
         [](Target& t) {
             // All three axes are tweened here, so nothing is left to stay unchanged; the third
             // check asks instead that x and z remain equal.
             return Engine::TweenLocalScale(t.object.transform(), {3.0f, 3.0f, 3.0f}, 0.5f);
         },
         [](const Target& t) { return t.object.transform().localScale().y; }, 1.0f, 3.0f,
         [](const Target& t) { return t.object.transform().localScale().x == t.object.transform().localScale().z; }},
        {"alpha", [](Target& t) { return Engine::TweenAlpha(t.image, 0.0f, 0.5f); },
         [](const Target& t) { return t.image.color.a; }, 0.5f, 0.0f,
         [](const Target& t) { return t.image.color.r == 0.2f && t.image.color.g == 0.4f && t.image.color.b == 0.6f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Target target;
        Engine::TweenHandle tween = c.make(target);
        // Making the tween must not move the value before a frame runs.
        EXPECT_EQ(c.read(target), c.start);
        engine.StepFrames(8, 1.0f / 32.0f);
        const float halfway = c.read(target);
        // Asks just for a value strictly between the ends, so the test does not depend on the
        // ease. The min and max cover alpha, which falls from 0.5 to 0.
        EXPECT_TRUE(halfway > std::min(c.start, c.end) && halfway < std::max(c.start, c.end));
        EXPECT_TRUE(c.untouched(target));
        // One frame more than the 16 needed: the value must stay on the end and the tween must be
        // over.
        engine.StepFrames(9, 1.0f / 32.0f);
        EXPECT_EQ(c.read(target), c.end);
        EXPECT_TRUE(c.untouched(target));
        EXPECT_FALSE(tween.IsActive());
    }
}

// The world moves: a parent turned and moved, so local and world values differ.
TEST(TweenShortcuts, PositionAndRotationMoveTheWorldValuesTheShortestWay) {
    TestSupport::EngineFixture engine;
    Engine::GameObject& parent = Engine::GameObject::Create("Parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Target target;
    target.object.transform().SetParent(&parent.transform(), false);
    Engine::Transform& at = target.object.transform();
    // From a yaw of 350 to one of 20 is 30 degrees forward through 0, or 330 degrees back through
    // 180. Both are world angles; under the parent's 90 degrees the local ones are 260 and 290.
    at.SetRotation(Engine::Quaternion::Euler(0.0f, 350.0f, 0.0f));
    Engine::TweenPosition(at, {0.0f, 4.0f, -2.0f}, 0.5f);
    // Runs alongside the position tween on the same transform; neither may disturb the other.
    Engine::TweenRotation(at, {0.0f, 20.0f, 0.0f}, 0.5f);
    engine.StepFrames(8, 1.0f / 32.0f);
    // Halfway the turn went through 0 degrees, not back through 180.
    const float yaw = at.eulerAngles().y;
    EXPECT_TRUE(yaw < 20.0f || yaw > 350.0f) << yaw;
    engine.StepFrames(9, 1.0f / 32.0f);
    EXPECT_EQ(at.position(), Engine::Vector3(0.0f, 4.0f, -2.0f));
    // Compared as an angle with a small tolerance, since turning through the parent's rotation
    // brings rounding.
    EXPECT_LT(Engine::Quaternion::Angle(at.rotation(), Engine::Quaternion::Euler(0.0f, 20.0f, 0.0f)), 0.01f);
}

TEST(TweenShortcuts, LocalEulerAnglesKeepTurningPast360InIncrementalLoops) {
    TestSupport::EngineFixture engine;
    Target target;
    Engine::Transform& at = target.object.transform();
    // Each 0.5 s pass adds another 180 degrees, so 8 frames turn the object by 90.
    Engine::TweenLocalEulerAngles(at, {0.0f, 0.0f, 180.0f}, 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
    // Calls add up: each steps the engine further from where the last one left it. Angle gives the
    // smallest turn between two rotations, 0 to 180 degrees, so 270 reads as 90 and 450 as 90
    // again.
    const auto turnAfter = [&](int frames) {
        engine.StepFrames(frames, 1.0f / 32.0f);
        return Engine::Quaternion::Angle(at.localRotation(), Engine::Quaternion::identity);
    };
    EXPECT_NEAR(turnAfter(8), 90.0f, 0.01f);    // 0.25 s
    EXPECT_NEAR(turnAfter(8), 180.0f, 0.01f);   // 0.5 s
    EXPECT_NEAR(turnAfter(8), 90.0f, 0.01f);    // 270 degrees
    EXPECT_NEAR(turnAfter(8), 0.0f, 0.01f);     // a whole turn
    EXPECT_NEAR(turnAfter(8), 90.0f, 0.01f);    // and on
}

TEST(TweenShortcuts, LocalDepthMovesOnlyZ) {
    TestSupport::EngineFixture engine;
    Target target;
    Engine::TweenLocalZ(target.object.transform(), -0.5f, 0.5f).SetLoops(2, Engine::LoopType::Yoyo);
    // Exactly one pass: the yoyo stands on its far end here, and the next 16 frames bring it back
    // to the starting z of 3.
    engine.StepFrames(16, 1.0f / 32.0f);
    EXPECT_EQ(target.object.transform().localPosition(), Engine::Vector3(1.0f, 2.0f, -0.5f));
    engine.StepFrames(16, 1.0f / 32.0f);
    EXPECT_EQ(target.object.transform().localPosition(), Engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST(TweenShortcuts, DieWithTheirTarget) {
    TestSupport::EngineFixture engine;
    Target target;
    Engine::TweenHandle tween = Engine::TweenLocalY(target.object.transform(), 5.0f, 0.5f);
    // No SetLink is called in this test, so the shortcut itself has to tie the tween to its
    // target. After the frames below, target's references must not be used; the handle still can
    // be.
    engine.runtime().Destroy(&target.object);
    engine.StepFrames(2, 1.0f / 32.0f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
