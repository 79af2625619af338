/*
 * Pins the numeric edge cases of the Mathf helpers: ties in rounding, conversion to int out of
 * range, reversed or empty ranges, wrapping of angles and periodic values, and smoothing over
 * time. Most tests are tables of inputs with exact results. Exact comparison is used where the
 * arithmetic should give the precise value, and a tolerance where rounding may show.
 */
#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using Engine::Mathf;

namespace {

constexpr float floatNan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

}  // namespace

TEST(Mathf, RoundToIntRoundsHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // 10000001 guards against rounding by adding a half: floats are 1 apart at that size, so
    // 10000001.5 would itself be rounded to 10000002.
    const Case cases[] = {{0.5f, 0},      {1.5f, 2},  {2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2},    {0.49f, 0}, {0.51f, 1}, {-0.51f, -1}, {7.0f, 7},  {1e7f + 1.0f, 10000001},
                          {2.4999998f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected);
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected));
    }
    EXPECT_EQ(Mathf::RoundToInt(2.5), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5), -2);
    // Needs a real double overload: narrowed to float, this value becomes exactly 0.5 and would
    // round to 0.
    EXPECT_EQ(Mathf::RoundToInt(0.5000000001), 1);
}

TEST(Mathf, FloatToIntConversionsSaturateAndMapNanToZero) {
    struct Case {
        float value;
        int expected;
    };
    // 2147483520 is the largest float below 2^31, and the next one, 2147483648, no longer fits an
    // int. INT_MAX itself has no float form and rounds up to 2^31, so a limit check against it in
    // float must treat equality as too large.
    const Case cases[] = {{floatNan, 0},
                          {inf, INT_MAX},
                          {-inf, INT_MIN},
                          {1e20f, INT_MAX},
                          {-1e20f, INT_MIN},
                          {2147483648.0f, INT_MAX},
                          {-2147483648.0f, INT_MIN},
                          {2147483520.0f, 2147483520},
                          {-3.9f, -3},
                          {3.9f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(Mathf::SaturatingFloatToInt(c.value), c.expected);
    }
    // In double the fraction survives, and truncation toward zero brings both values back just
    // inside the int range.
    EXPECT_EQ(Mathf::SaturatingFloatToInt(2147483647.9), INT_MAX);
    EXPECT_EQ(Mathf::SaturatingFloatToInt(-2147483648.9), INT_MIN);
    EXPECT_EQ(Mathf::SaturatingFloatToInt(std::nan("")), 0);
    EXPECT_EQ(Mathf::SaturatingFloatToInt(1e300), INT_MAX);
    // Every Int conversion goes through the saturating helper.
    EXPECT_EQ(Mathf::RoundToInt(floatNan), 0);
    EXPECT_EQ(Mathf::FloorToInt(-inf), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(1e20f), INT_MAX);
    // Floor and ceiling are taken before the conversion; plain truncation would give 0 for both.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(std::nan("")), 0);
}

TEST(Mathf, ClampTestsTheLowerBoundFirst) {
    struct Case {
        float value, min, max, expected;
    };
    const Case cases[] = {{5.0f, 0.0f, 10.0f, 5.0f},
                          {-1.0f, 0.0f, 10.0f, 0.0f},
                          {11.0f, 0.0f, 10.0f, 10.0f},
                          // min > max: below min gives min, otherwise max.
                          {-3.0f, 0.0f, -1.0f, 0.0f},
                          {2.0f, 0.0f, -1.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in [" << c.min << ", " << c.max << "]");
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected);
        // The table holds whole numbers only, so the casts lose nothing and the int overload must
        // agree.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }
    // The index clamp of an empty list: [0, -1].
    EXPECT_EQ(Mathf::Clamp(-3, 0, -1), 0);
    // For an empty list a non-negative index becomes -1, so clamping alone does not yield a usable
    // index.
    EXPECT_EQ(Mathf::Clamp(2, 0, -1), -1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, InterpolationHelpers) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    // With equal ends the division would be 3 / 0; the result is defined as 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 1.0f), 10.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A full step would reach 12, so the move stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(Mathf, PeriodicAndAngleHelpers) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into [0, length), also for negative input: -1 becomes 2. PingPong has a period
    // of twice the length and runs back in the second half: 4 becomes 6 - 4 = 2.
    const Case cases[] = {{0.0f, 3.0f, 0.0f, 0.0f},
                          {4.0f, 3.0f, 1.0f, 2.0f},
                          {-1.0f, 3.0f, 2.0f, 1.0f},
                          {7.0f, 3.0f, 1.0f, 1.0f},
                          {3.0f, 3.0f, 0.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
    // The difference takes the shorter way round: 340 becomes -20. A half turn comes out as +180,
    // not -180.
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    // The result is not wrapped back below 360: 350 plus half of the 20 degree difference.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(Mathf, SignAbsAndApproximately) {
    // Zero of either sign counts as positive, so the result can be used as a factor without wiping
    // out the value.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);   // wraps instead of overflowing
    EXPECT_EQ(Mathf::Abs(-5), 5);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The tolerance around zero is tiny, so even 1e-30 is distinct from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    for (int i = 0; i < 200; ++i) {
        // The same velocity variable goes into every step and carries the speed onward. 200 steps
        // of 0.02 cover 4 seconds, far more than the smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // No time passing moves nothing and never divides by zero.
    velocity = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_FALSE(std::isnan(velocity));
    // maxSpeed limits the step.
    velocity = 0.0f;
    // One unit per second over 0.1 seconds allows a step of 0.1; the small addition is for float
    // rounding.
    EXPECT_LE(Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.1f), 0.1f + 1e-6f);
}
