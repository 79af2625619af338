#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/player/SimpleCharacterMover.h"
#include "game/player/WellMover.h"
#include "support/LogCapture.h"
#include "tests/game/player/PlayerScene.h"

namespace GameTests {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float frame = GameFixture::frame;

// Where the character got to from where it stood, pushing the joystick by offset for frames.
Vector3 Walk(PlayerScene& scene, Vector2 offset, int frames) {
    const Vector3 start = scene.Position();
    scene.Press();
    scene.Drag(offset);
    scene.Step(frames);
    return scene.Position() - start;
}

// The camera rig looks along +z: pushing up walks away from it, right walks to its right. The
// walk's length follows the push; the animation's move speed too, but never below 0.3.
TEST(SimpleCharacterMover, WalksWhereTheJoystickPointsAsFarAsItIsPushed) {
    struct Case {
        const char* name;
        Vector2 offset;   // pixels from where the finger went down, maxDistance 100
        Vector3 heading;
        float lengthOfAFullPush;
        float animationSpeed;
    };
    const Case cases[] = {
        {"full push up", {0.0f, 100.0f}, Vector3::forward, 1.0f, 1.0f},
        {"past the rim counts as full", {0.0f, 300.0f}, Vector3::forward, 1.0f, 1.0f},
        {"half push", {0.0f, 50.0f}, Vector3::forward, 0.5f, 0.5f},
        {"slight push", {0.0f, 10.0f}, Vector3::forward, 0.1f, 0.3f},
        {"right", {100.0f, 0.0f}, Vector3::right, 1.0f, 1.0f},
        {"down walks towards the camera", {0.0f, -100.0f}, Vector3::back, 1.0f, 1.0f},
    };
    float fullWalk = 0.0f;
    {
        PlayerScene reference;
        fullWalk = Walk(reference, {0.0f, 100.0f}, 20).Magnitude();
    }
    ASSERT_GT(fullWalk, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerScene scene;
        const Vector3 walked = Walk(scene, c.offset, 20);
        EXPECT_NEAR(walked.Magnitude() / fullWalk, c.lengthOfAFullPush, 1e-3f);
        EXPECT_NEAR(Vector3::Angle(walked, c.heading), 0.0f, 0.1f);
        EXPECT_EQ(scene.animator->GetFloat("MoveSpeed"), c.animationSpeed);
        EXPECT_EQ(scene.animator->TriggerCount("Move"), 1);   // once for the whole walk
        EXPECT_NEAR(Vector3::Angle(scene.character->transform().forward(), c.heading), 0.0f, 0.1f);
    }
}

TEST(SimpleCharacterMover, ReachesTopSpeedIn0_6SecondsAndStopsAtOnce) {
    PlayerScene scene;
    scene.Press();
    scene.Drag({0.0f, 100.0f});
    scene.StepSeconds(0.3f - frame);
    EXPECT_NEAR(scene.walker->CurrentSpeed, 1.5f, 2.0f * 5.0f * frame);
    scene.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(scene.walker->CurrentSpeed, 3.0f);
    Vector3 before = scene.Position();
    scene.Step();
    EXPECT_NEAR((scene.Position() - before).Magnitude(), 3.0f * frame, 1e-4f);

    scene.Release();
    EXPECT_EQ(scene.animator->TriggerCount("Idle"), 1);
    before = scene.Position();
    scene.Step(10);
    EXPECT_EQ(scene.Position(), before);
    EXPECT_LT(scene.walker->CurrentSpeed, 5.0f * frame + 1e-4f);

    // The next walk starts again from about one frame's worth of acceleration.
    scene.Press();
    scene.Drag({0.0f, 100.0f});
    EXPECT_LT(scene.walker->CurrentSpeed, 2.0f * 5.0f * frame + 1e-4f);
}

TEST(WellMover, ClimbsByTheJoysticksHeightAndDownForAPushDown) {
    struct Case {
        const char* name;
        Vector2 offset;
        float climbSpeed;   // the animation's, and the height climbed per second over 3
    };
    const Case cases[] = {{"up", {0.0f, 100.0f}, 1.0f},
                          {"half down", {0.0f, -50.0f}, -0.5f},
                          {"sideways", {100.0f, 0.0f}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerScene scene;
        scene.character->ChangeArea(Pomvale::Area::Well);
        scene.Press();
        scene.Drag(c.offset);
        const Vector3 start = scene.Position();
        scene.Step(16);
        const Vector3 climbed = scene.Position() - start;
        EXPECT_NEAR(climbed.y, 3.0f * c.climbSpeed * 0.5f, 1e-4f);
        EXPECT_EQ(Vector3(climbed.x, 0.0f, climbed.z), Vector3::zero);
        EXPECT_EQ(scene.animator->GetFloat("ClimbSpeed"), c.climbSpeed);
        EXPECT_EQ(scene.animator->TriggerCount("Move"), 0);   // the garden's walk only
    }
}

// Faults caught: a climb that rises out through the top of the well and floats on, or sinks
// through its floor, for as long as the joystick is held. Nothing else is in the way here (the
// opening's trigger and the water are switched off), so only the bounds stop the climb.
TEST(WellMover, TheClimbStaysBetweenTheWellsBottomAndItsMiddle) {
    struct Case {
        const char* name;
        float push;        // the joystick's height, pixels of 100
        bool withBottom;   // the well has its bottom point
        float endsAt;      // the height after 3 s of climbing; NAN: below the bottom point
    };
    const Case cases[] = {
        {"up stops at the middle", 100.0f, true, 2.0f},
        {"down stops at the bottom", -100.0f, true, -5.0f},
        {"down without a bottom point goes on", -100.0f, false, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        PlayerScene scene;
        WellSetup& well = scene.Well();
        if (!c.withBottom) well.well->bottomTransform = nullptr;
        scene.character->EnterWell(*well.well);
        scene.StepSeconds(1.1f);
        ASSERT_EQ(scene.character->activeArea, Pomvale::Area::Well);
        well.opening->SetEnabled(false);
        well.water->GetComponent<Engine::Collider>()->SetEnabled(false);
        scene.Press();
        scene.Drag({0.0f, c.push});
        scene.StepSeconds(3.0f);
        if (std::isnan(c.endsAt)) {
            EXPECT_LT(scene.Position().y, well.bottom.y - 1.0f);
            EXPECT_TRUE(log.Contains("has no bottom point"));
        } else {
            EXPECT_NEAR(scene.Position().y, c.endsAt, 1e-4f);
            EXPECT_FALSE(log.Contains("has no bottom point"));
        }
        // Back the other way at once: a bound holds the climb, it does not trap it.
        scene.Drag({0.0f, -c.push});
        const float held = scene.Position().y;
        scene.Step(6);
        EXPECT_NEAR(std::abs(scene.Position().y - held), 3.0f * 6.0f * frame, 1e-3f);
    }
}

TEST(CharacterMover, ADisabledMoverKeepsItsStateButDoesNotRun) {
    PlayerScene scene;
    EXPECT_TRUE(scene.walker->enabled());
    EXPECT_FALSE(scene.climber->enabled());
    scene.climber->Move(Vector3::up);
    Vector3 before = scene.Position();
    scene.Step(8);
    EXPECT_EQ(scene.Position(), before);

    scene.character->ChangeArea(Pomvale::Area::Well);
    EXPECT_FALSE(scene.walker->enabled());
    EXPECT_EQ(scene.character->activeMover.Get(), scene.climber);
    scene.walker->Move(Vector3::forward);
    before = scene.Position();
    scene.Step(8);
    // The well mover goes on with the move it was given while disabled; the garden mover is still.
    EXPECT_NEAR(scene.Position().y - before.y, 3.0f * 8.0f * frame, 1e-4f);
    EXPECT_EQ(scene.Position().z, before.z);
}

}  // namespace
}  // namespace GameTests
