/*
 * Rotations are checked here by what they do to vectors, not by their four components, because a
 * quaternion and its negation describe the same turn. The tests first pin single turns to known
 * axes, then check that Euler angles agree with a product of axis turns, and after that use Euler
 * as the reference for the round trip, interpolation and stepping. Angles are in degrees. Two
 * helpers carry most comparisons, one for vectors and one for whole rotations.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Near in every component, tolerant to float rounding of the trigonometry.
void ExpectTightlyNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

// The same rotation: both turn every axis the same way.
void ExpectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-4f) {
    // A rotation is linear, so agreeing on three perpendicular axes means agreeing on every
    // vector. Comparing the turned axes also makes the sign of the quaternion irrelevant.
    ExpectTightlyNear(a * Vector3::forward, b * Vector3::forward, tolerance);
    ExpectTightlyNear(a * Vector3::up, b * Vector3::up, tolerance);
    ExpectTightlyNear(a * Vector3::right, b * Vector3::right, tolerance);
}

}  // namespace

TEST(Quaternion, KnownRotationsInLeftHandedYUpSpace) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
        const char* name;
    };
    // The last two rows fix the order of the turns. In "x then y", pitch takes up to forward and
    // yaw takes that to right; with yaw first, up would stay put and end at forward instead.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::forward, Vector3::right, "yaw 90 turns forward to right"},
        {{0.0f, -90.0f, 0.0f}, Vector3::forward, Vector3::left, "yaw -90 turns forward to left"},
        {{90.0f, 0.0f, 0.0f}, Vector3::forward, Vector3::down, "pitch 90 turns forward down"},
        {{90.0f, 0.0f, 0.0f}, Vector3::up, Vector3::forward, "pitch 90 turns up to forward"},
        {{0.0f, 0.0f, 90.0f}, Vector3::right, Vector3::up, "roll 90 turns right to up"},
        {{0.0f, 180.0f, 0.0f}, Vector3::forward, Vector3::back, "yaw 180"},
        // Z first, then X, then Y: roll right to up, pitch keeps up... up goes to forward, yaw forward to right.
        {{90.0f, 90.0f, 90.0f}, Vector3::right, Vector3::right, "z then x then y"},
        {{90.0f, 90.0f, 0.0f}, Vector3::up, Vector3::right, "x then y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTightlyNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Quaternion, EulerComposesZThenXThenY) {
    const Vector3 angles[] = {{10.0f, 20.0f, 30.0f}, {-45.0f, 170.0f, 5.0f}, {80.0f, -30.0f, 200.0f}};
    for (Vector3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        // The rightmost factor acts on a vector first, so this product rolls about forward, then
        // pitches about right, then yaws about up.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                              Quaternion::AngleAxis(e.z, Vector3::forward);
        ExpectSameRotation(Quaternion::Euler(e), composed);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // Angles come back in the range from 0 up to 360, so -10 is expected as 350 and 370 as 10. The
    // comparison is per component and would not accept -10 for 350.
    const Case cases[] = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{45.0f, 135.0f, 270.0f}, {45.0f, 135.0f, 270.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 370.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
        // Pitch beyond 90 flips into the equivalent angles with pitch in range.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        Vector3 result = Quaternion::Euler(c.euler).eulerAngles();
        ExpectTightlyNear(result, c.expected, 1e-3f);
        // Checked apart from the expected triple: whatever angles come back must rebuild the
        // rotation they were read from.
        ExpectSameRotation(Quaternion::Euler(result), Quaternion::Euler(c.euler));
    }
    // Straight down or up (gimbal lock): the rotation still survives the round trip.
    for (Vector3 e : {Vector3(90.0f, 30.0f, 20.0f), Vector3(-90.0f, 30.0f, 20.0f)}) {
        SCOPED_TRACE(testing::Message() << "gimbal " << e.x);
        // At a pitch of 90 or -90, yaw and roll turn about the same line, so many pairs give one
        // rotation. That is why the rotations are compared here and not the angles.
        ExpectSameRotation(Quaternion::Euler(Quaternion::Euler(e).eulerAngles()), Quaternion::Euler(e), 1e-3f);
    }
}

TEST(Quaternion, LookRotationPointsForwardWithUpUpwards) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // The forwards need not have length one, and up need not be perpendicular to forward, as the
    // last row shows.
    const Case cases[] = {{{1.0f, 0.0f, 0.0f}, Vector3::up},
                          {{0.3f, -0.5f, -2.0f}, Vector3::up},
                          {{0.0f, 0.0f, -1.0f}, Vector3::up},
                          {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectTightlyNear(q * Vector3::forward, c.forward.normalized());
        // The rotated up lies in the plane of forward and the wanted up, on the wanted up's side.
        Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        // The cross product of up and forward points to the side. A zero dot with it means the
        // result has no roll away from the wanted up.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.up, c.forward).normalized()), 0.0f, 1e-5f);
    }
    // A zero vector gives no direction to look in, so the result is no rotation at all.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Forward parallel to up still points forward.
    ExpectTightlyNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    // Looking right is a yaw of 90, which carries the object's own right side round to back.
    ExpectTightlyNear(Quaternion::LookRotation(Vector3::right) * Vector3::right, Vector3::back);
}

TEST(Quaternion, InverseSlerpAndAngle) {
    Quaternion q = Quaternion::Euler(30.0f, 50.0f, -20.0f);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectTightlyNear(Quaternion::Inverse(q) * (q * Vector3(1.0f, 2.0f, 3.0f)), {1.0f, 2.0f, 3.0f});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-3f);
    // Compared exactly: rounding must not leave a tiny angle, or a NaN from an arc cosine just
    // above 1, between a rotation and itself.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // The fraction is clamped to 1, so 2 stops at 90 degrees and does not go on to 180.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Lerp(a, b, 1.0f), b);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 1e-2f);
    // The shorter way round: -b is the same rotation as b.
    Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
    // Without the sign handling, the blend would take the 270 degree way and reach a yaw of -135
    // at its middle, not 45.
    ExpectSameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    EXPECT_EQ(minusB, b);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0.0f, 30.0f, 0.0f));
    // The step is a limit: 200 degrees is more than the 90 that remain, so it stops at the target
    // without overshooting.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 200.0f), b);
    ExpectTightlyNear(Quaternion::FromToRotation(Vector3::forward, Vector3::up) * Vector3::forward, Vector3::up);
    // Opposite vectors have a zero cross product and so no single axis; any perpendicular one will
    // do, hence only the turned vector is checked.
    ExpectTightlyNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward, Vector3::back);
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::zero), Quaternion::identity);
    auto angleAxis = Quaternion::AngleAxis(60.0f, Vector3::up).ToAngleAxis();
    EXPECT_NEAR(angleAxis.angle, 60.0f, 1e-3f);
    ExpectTightlyNear(angleAxis.axis, Vector3::up);
}
