/*
 * Pins down the arithmetic of the float and integer vectors with inputs whose results can be
 * worked out by hand. Float vectors compare equal within a small tolerance, so EXPECT_EQ on them
 * allows rounding, while on plain floats it is exact. Edge cases such as zero vectors, bad
 * indices, NaN and values beyond the int range each have a defined result that callers can rely
 * on.
 */
#include <climits>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector3Int;
using Engine::Vector4;

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, expected;
        const char* name;
    };
    // The first three rows go round the cycle right, up, forward; the last swaps the operands of
    // the first kind of pair and so gets the negated axis.
    const Case cases[] = {{Vector3::right, Vector3::up, Vector3::forward, "right x up"},
                          {Vector3::up, Vector3::forward, Vector3::right, "up x forward"},
                          {Vector3::forward, Vector3::right, Vector3::up, "forward x right"},
                          {Vector3::forward, Vector3::up, Vector3::left, "forward x up"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3, LengthsDistancesAndAngles) {
    // Chosen for whole results: 9 + 16 + 144 = 169, whose root is 13, so exact comparison works.
    Vector3 v(3.0f, 4.0f, 12.0f);
    EXPECT_EQ(v.Magnitude(), 13.0f);
    EXPECT_EQ(v.sqrMagnitude(), 169.0f);
    EXPECT_FLOAT_EQ(v.normalized().Magnitude(), 1.0f);
    // A vector this short counts as having no direction and becomes zero instead of being blown up
    // to length one.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero);
    EXPECT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
    EXPECT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
    // An angle with a zero vector is 0, not the NaN that dividing by its length would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0.0f);
    // The sign follows the rotation about the axis: turning forward by +90 about up gives right.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    // In the plane, counter-clockwise is positive, so right to up is +90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1.0f, 1.0f}, Vector2::right), 45.0f);
}

TEST(Vector3, InterpolationAndClamping) {
    Vector3 a(0.0f, 0.0f, 0.0f), b(10.0f, 0.0f, 0.0f);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);
    // The length is 10, so clamping to 5 halves each component; the next vector has length 1 and
    // stays as it is.
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), Vector3(0.0f, 3.0f, 4.0f));
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 0.6f, 0.8f}, 5.0f), Vector3(0.0f, 0.6f, 0.8f));
    EXPECT_EQ(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}), Vector3(2.0f, 6.0f, 12.0f));
    EXPECT_EQ(Vector3::Min({1.0f, 5.0f, 3.0f}, {2.0f, 3.0f, 4.0f}), Vector3(1.0f, 3.0f, 3.0f));
    EXPECT_EQ(Vector3::Max({1.0f, 5.0f, 3.0f}, {2.0f, 3.0f, 4.0f}), Vector3(2.0f, 5.0f, 4.0f));
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {0.0f, 10.0f}, 4.0f), Vector2(0.0f, 4.0f));
    EXPECT_EQ(Vector2::ClampMagnitude({6.0f, 8.0f}, 5.0f), Vector2(3.0f, 4.0f));
    EXPECT_EQ(Vector4::Lerp(Vector4::zero, Vector4::one, 0.5f), Vector4(0.5f, 0.5f, 0.5f, 0.5f));
    // The length of the target does not matter: the dot product 6 over its squared length 4 gives
    // 1.5, and 1.5 times (2, 0, 0) is (3, 0, 0).
    EXPECT_EQ(Vector3::Project({3.0f, 4.0f, 0.0f}, {2.0f, 0.0f, 0.0f}), Vector3(3.0f, 0.0f, 0.0f));
    // Projecting onto zero would divide by a squared length of 0, so zero is the defined result.
    EXPECT_EQ(Vector3::Project({3.0f, 4.0f, 0.0f}, Vector3::zero), Vector3::zero);
}

TEST(Vector3, EqualityIsApproximate) {
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f + 1e-6f));
    // A difference of 1e-4 already counts, while 1e-6 above does not.
    EXPECT_NE(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0001f));
    EXPECT_EQ(Vector2(1.0f, 2.0f), Vector2(1.0f + 1e-6f, 2.0f));
    EXPECT_NE(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.001f));
    // Both conversions are implicit: going up fills z with 0, going down drops z silently.
    Vector3 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo, Vector3(1.0f, 2.0f, 0.0f));
    Vector2 dropped = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(dropped, Vector2(1.0f, 2.0f));
}

TEST(Vector3, IndexOutOfRangeThrows) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_THROW((void)v[-1], std::out_of_range);
    Vector2 w;
    EXPECT_THROW((void)w[2], std::out_of_range);
}

TEST(VectorInt, ConversionsSaturateAndArithmeticWraps) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Halves round to the even neighbour, so 2.5 gives 2 and -1.5 gives -2.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.5f}), Vector2Int(2, -2));
    // Casting a float outside the int range is undefined in C++, so conversions clamp to the
    // nearest limit; NaN becomes 0 in the next check.
    EXPECT_EQ(Vector2Int::FloorToInt({-0.5f, 1e20f}), Vector2Int(-1, INT_MAX));
    EXPECT_EQ(Vector3Int::CeilToInt({0.1f, nan, -1e20f}), Vector3Int(1, 0, INT_MIN));
    // Plain signed overflow is undefined in C++, yet the sum must wrap from the largest int to the
    // smallest.
    EXPECT_EQ(Vector2Int(INT_MAX, 0) + Vector2Int(1, 0), Vector2Int(INT_MIN, 0));
    Vector3 asFloat = Vector3Int(1, 2, 3);
    EXPECT_EQ(asFloat, Vector3(1.0f, 2.0f, 3.0f));
}
