/*
 * Checks the numeric helpers at the points where definitions tend to differ: halves, range ends,
 * negative input, NaN and values beyond int. Exact comparison is used where the result can be
 * represented exactly, and a tolerance where exponentials and logarithms are involved.
 */
#include "foundation/UtilsMath.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace HalvernTools;

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond int stop at its
// limits, and NaN becomes 0.
TEST(UtilsMath, RoundToIntHalvesToEven) {
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {0.5, 0},  {1.5, 2},    {2.5, 2},        {3.5, 4},         {-1.5, -2},        {-2.5, -2},
        {0.49, 0}, {-0.51, -1}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Utils::RoundToInt(c.value), c.expected);
    }
}

// The int form stops at the int limits, and an odd power of a negative base stops at the lower
// one.
TEST(UtilsMath, Powers) {
    EXPECT_EQ(Utils::Pow(2, 10), 1024);
    EXPECT_EQ(Utils::Pow(10, 9), 1000000000);
    EXPECT_EQ(Utils::Pow(2, 0), 1);
    EXPECT_EQ(Utils::Pow(2, -1), 0);   // 0.5 rounds to the even 0
    EXPECT_EQ(Utils::Pow(10, 10), INT_MAX);
    EXPECT_EQ(Utils::Pow(-10, 11), INT_MIN);
    EXPECT_EQ(Utils::PowerInt(3.0f, 3), 27.0f);
    EXPECT_EQ(Utils::PowerInt(1.5, 2), 2.25);
    EXPECT_EQ(Utils::PowerInt(7.0, 0), 1.0);
    // PowerInt gives 1 for a negative exponent and doesn't take the reciprocal, unlike Pow, where
    // 2 to the -1 is worked out as 0.5.
    EXPECT_EQ(Utils::PowerInt(7.0f, -3), 1.0f);
    EXPECT_EQ(Utils::Sqr(3), 9);
    EXPECT_EQ(Utils::Sqr(-1.5f), 2.25f);
}

// Frac measures from the next lower whole number, so -0.25 lies 0.75 above -1. ZeroIfSmaller
// compares magnitudes, which is why -0.02 survives a limit of 0.01.
TEST(UtilsMath, SmallFunctions) {
    EXPECT_FLOAT_EQ(Utils::Sigmoid(0.0f), 0.5f);
    EXPECT_NEAR(Utils::SigmoidInverse(Utils::Sigmoid(1.25f)), 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(Utils::Frac(2.75f), 0.75f);
    EXPECT_FLOAT_EQ(Utils::Frac(-0.25f), 0.75f);
    EXPECT_DOUBLE_EQ(Utils::Frac(-1.5), 0.5);
    EXPECT_EQ(Utils::ZeroIfSmaller(0.001f, 0.01f), 0.0f);
    EXPECT_EQ(Utils::ZeroIfSmaller(-0.02f, 0.01f), -0.02f);
}

// The ends belong to the range unless the last argument is false. Between is tried at the upper
// end and InRange at the lower, and NaN lies in no range.
TEST(UtilsMath, RangesAndSigns) {
    EXPECT_TRUE(Utils::Between(5, 1, 5));
    EXPECT_FALSE(Utils::Between(5, 1, 5, false));
    EXPECT_TRUE(Utils::Between(3, 1, 5, false));
    EXPECT_FALSE(Utils::Between(0, 1, 5));
    EXPECT_TRUE(Utils::InRange(1.0f, 1.0f, 2.0f));
    EXPECT_FALSE(Utils::InRange(1.0f, 1.0f, 2.0f, false));
    EXPECT_FALSE(Utils::InRange(std::nanf(""), 0.0f, 2.0f));

    EXPECT_EQ(Utils::Sign(-7), -1);
    EXPECT_EQ(Utils::Sign(0), 0);
    EXPECT_EQ(Utils::Sign(9), 1);
    // For a bool, false means -1 and not 0, so it can't simply go through the int form.
    EXPECT_EQ(Utils::Sign(true), 1);
    EXPECT_EQ(Utils::Sign(false), -1);
    EXPECT_EQ(Utils::Sign(0.0f), 0);
    EXPECT_EQ(Utils::Sign(-0.0f), 0);
    EXPECT_EQ(Utils::Sign(2.5f), 1);
    EXPECT_EQ(Utils::Sign(std::nanf("")), -1);
}

// A step never passes its target: from 9 toward 10 a step of 3 ends at 10. Lerp limits its factor
// to 0 through 1, so 2.0 gives the end and -1.0 the start.
TEST(UtilsMath, DoubleSteps) {
    EXPECT_EQ(Utils::MoveTowards(0.0, 10.0, 3.0), 3.0);
    EXPECT_EQ(Utils::MoveTowards(10.0, 0.0, 3.0), 7.0);
    EXPECT_EQ(Utils::MoveTowards(9.0, 10.0, 3.0), 10.0);
    EXPECT_EQ(Utils::MoveTowards(10.0, 10.0, 0.0), 10.0);
    EXPECT_EQ(Utils::Clamp(5.0, 0.0, 2.0), 2.0);
    EXPECT_EQ(Utils::Clamp(-5.0, 0.0, 2.0), 0.0);
    EXPECT_EQ(Utils::Clamp(1.0, 3.0, 2.0), 2.0);  // max wins when min > max
    EXPECT_EQ(Utils::Lerp(10.0, 20.0, 0.25), 12.5);
    EXPECT_EQ(Utils::Lerp(10.0, 20.0, 2.0), 20.0);
    EXPECT_EQ(Utils::Lerp(10.0, 20.0, -1.0), 10.0);
    EXPECT_TRUE(Utils::IsSane(1.0f));
    EXPECT_FALSE(Utils::IsSane(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Utils::IsSane(std::nanf("")));
}

}  // namespace
