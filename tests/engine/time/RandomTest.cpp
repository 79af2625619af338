/*
 * Checks Random's half-open int ranges, float ranges that include both ends, seeding and the
 * global instance. Most tests use a fixed seed, so a failure repeats on the next run. Script
 * queues unit values that later draws take in order in place of random ones, and ScriptedLeft
 * tells how many remain, which shows whether a call drew anything.
 */
#include "engine/time/Random.h"

#include <climits>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using Engine::Random;

TEST(Random, IntDrawExcludesTheMaximum) {
    Random random(12345);
    struct Case {
        int min, max;
    };
    // Two ranges touch the ends of int, and {0, 1} holds the single value 0. With at most six
    // values per range, 2000 draws are plenty to hit each one.
    const Case cases[] = {{0, 2}, {-3, 3}, {1, 7}, {0, 1}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // Small ranges: every value comes up.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(c.max) - c.min));
    }
    // The whole int range works without overflow.
    for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, EmptyOrInvertedIntRangeGivesTheMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5);
    // Nothing is drawn for them: a scripted value stays for the next real draw.
    random.Script({0.5});
    EXPECT_EQ(random.Range(7, 7), 7);
    EXPECT_EQ(random.ScriptedLeft(), 1u);
}

TEST(Random, FloatDrawsStayWithinBothEnds) {
    Random random(99);
    for (int i = 0; i < 10000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        float ranged = random.Range(-0.1f, 0.3f);
        ASSERT_GE(ranged, -0.1f);
        ASSERT_LE(ranged, 0.3f);
        // Unlike the int overload, a float range with its ends swapped still draws between them.
        float inverted = random.Range(5.0f, 2.0f);
        ASSERT_GE(inverted, 2.0f);
        ASSERT_LE(inverted, 5.0f);
    }
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, ScriptedDrawsForceExactValues) {
    Random random(7);
    struct Case {
        double unit;
        int intDraw;
        float floatDraw;
        float value;
    };
    // Range(0, 10), Range(-0.1, 0.3) and Value() each take one scripted value.
    const Case cases[] = {{1.0, 9, 0.3f, 1.0f},        {0.0, 0, -0.1f, 0.0f}, {0.5, 5, 0.1f, 0.5f},
                          {0.999, 9, 0.2996f, 0.999f}, {2.0, 9, 0.3f, 1.0f},      // clamped to 1
                          {-1.0, 0, -0.1f, 0.0f}};   // clamped to 0
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit);
        random.Script({c.unit, c.unit, c.unit});
        EXPECT_EQ(random.Range(0, 10), c.intDraw);
        // For 0.5 the float is -0.1 + 0.5 * 0.4 = 0.1, which float rounding may miss slightly,
        // hence the tolerance.
        EXPECT_NEAR(random.Range(-0.1f, 0.3f), c.floatDraw, 1e-6f);
        EXPECT_FLOAT_EQ(random.Value(), c.value);
        EXPECT_EQ(random.ScriptedLeft(), 0u);
    }
    // Exactly the ends, not merely close to them.
    random.Script({1.0, 0.0});
    // The script is taken in order: 1.0 gives the maximum, then 0.0 the minimum.
    EXPECT_EQ(random.Range(-0.1f, 0.3f), 0.3f);
    EXPECT_EQ(random.Range(-0.1f, 0.3f), -0.1f);
    // A NaN script value counts as 0; the whole int range takes the scripted end too.
    random.Script({std::numeric_limits<double>::quiet_NaN(), 1.0});
    EXPECT_EQ(random.Value(), 0.0f);
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), INT_MAX - 1);
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0, 1000000));
        fromB.push_back(b.Range(0, 1000000));
        // c makes the same calls as a and b, its float results thrown away, so the seed is the one
        // difference.
        fromC.push_back(c.Range(0, 1000000));
        EXPECT_EQ(a.Value(), b.Value());
        EXPECT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
        (void)c.Value();
        (void)c.Range(-5.0f, 5.0f);
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // SetSeed restarts the sequence and drops scripted values.
    a.Script({0.0});
    // A 0.0 left in the queue would force the next int draw to the minimum, 0.
    a.SetSeed(42);
    EXPECT_EQ(a.ScriptedLeft(), 0u);
    EXPECT_EQ(a.Range(0, 1000000), fromA[0]);
}

TEST(Random, GlobalFallsBackToTheDefaultInstance) {
    Random& fallback = Random::Global();
    Random owned(5);
    Random::SetGlobal(&owned);
    EXPECT_EQ(&Random::Global(), &owned);
    // The override is lifted before owned goes out of scope; otherwise Global() would refer to a
    // dead local.
    Random::SetGlobal(nullptr);
    EXPECT_EQ(&Random::Global(), &fallback);
}

TEST(Random, UnseededGeneratorsDiffer) {
    Random a;
    Random b;
    std::vector<int> fromA, fromB;
    // One pair of draws could match by chance; eight in a row practically cannot.
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.Range(INT_MIN, INT_MAX));
        fromB.push_back(b.Range(INT_MIN, INT_MAX));
    }
    EXPECT_NE(fromA, fromB);
}
