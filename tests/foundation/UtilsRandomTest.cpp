/*
 * Checks the random helpers in Utils by putting a scriptable generator in place of the engine's
 * global one. A test queues draws between 0.0 and 1.0, calls the helpers in the same order and
 * compares results that can be worked out by hand. Adding, removing or reordering a call therefore
 * shifts the draws of the calls after it. Loops over seeded draws then check that results stay in
 * range beyond the scripted values.
 */
#include "foundation/UtilsRandom.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Registration.h"
#include "engine/time/Random.h"

namespace {

using namespace HalvernTools;

// Publishes a generator of the test's own, seeded and scriptable, as the global one.
class UtilsRandom : public testing::Test {
protected:
    // The member random is constructed before this body runs and is still alive when the
    // destructor body clears the global, so the global pointer does not outlive the generator.
    UtilsRandom() { Engine::Random::SetGlobal(&random); }
    ~UtilsRandom() override { Engine::Random::SetGlobal(nullptr); }

    Engine::Random random{777};
};

TEST_F(UtilsRandom, IntRangeIncludesBothEnds) {
    // Each call takes one draw, even for the one-value range 3 to 3. Otherwise 0.5 would not reach
    // Random(1, 6), where it gives 1 + floor(0.5 * 6) = 4.
    random.Script({0.0, 1.0, 0.5, 1.0, 0.0, 1.0});
    EXPECT_EQ(Utils::Random(3, 3), 3);
    EXPECT_EQ(Utils::Random(3, 3), 3);
    EXPECT_EQ(Utils::Random(1, 6), 4);
    EXPECT_EQ(Utils::Random(1, 6), 6);
    // The maximum int has no successor, and still comes up.
    EXPECT_EQ(Utils::Random(5, INT_MAX), 5);
    EXPECT_EQ(Utils::Random(5, INT_MAX), INT_MAX);
    // With the ends reversed, the first argument comes back.
    EXPECT_EQ(Utils::Random(9, 2), 9);
    for (int i = 0; i < 500; ++i) {
        const int value = Utils::Random(1, 6);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
    }
}

TEST_F(UtilsRandom, FloatAndWideDraws) {
    random.Script({1.0, 0.0, 1.0, 0.5, 0.0});
    EXPECT_EQ(Utils::Random(2.0f, 4.0f), 4.0f);
    // The ends may come in either order: a draw of 0.0 gives the smaller one.
    EXPECT_EQ(Utils::RandomBetween(5.0f, 2.0f), 2.0f);
    // 2147483647 itself never comes from the int draw.
    EXPECT_EQ(Utils::RandomInt(), INT_MAX - 1);
    // (first << 32) + second, the second sign-extended: (-1 << 32) + INT_MIN.
    EXPECT_EQ(Utils::RandomLong(), -6442450944LL);
}

TEST_F(UtilsRandom, ChanceIsStrictlyBelow) {
    random.Script({1.0, 0.999, 0.0, 0.3});
    EXPECT_FALSE(Utils::Chance(1.0f));
    EXPECT_TRUE(Utils::Chance(1.0f));
    EXPECT_FALSE(Utils::Chance(0.0f));
    // 0.3f is slightly above the double 0.3, so this holds when the draw is compared as a float;
    // compared as doubles, the draw would lie below.
    EXPECT_FALSE(Utils::Chance(0.3f));
}

TEST_F(UtilsRandom, RandomFromProbabilities) {
    struct Case {
        std::vector<float> weights;
        double draw;
        int expected;
    };
    // The expected index is the first whose running sum exceeds draw * total, or the last one if
    // none does. For {1, 0, 1} a draw of 0.5 gives 1.0, which neither 1 nor 1 + 0 exceeds, so the
    // answer is 2. For {0, 0} nothing exceeds 0, which leaves the last index, 1. An empty list
    // gives -1.
    const Case cases[] = {
        {{0, 0}, 0.0, 1},    {{0, 0}, 1.0, 1},    {{1, 0, 1}, 0.0, 0}, {{1, 0, 1}, 0.49, 0},
        {{1, 0, 1}, 0.5, 2}, {{1, 0, 1}, 1.0, 2}, {{1, 1}, 1.0, 1},    {{3, 1}, 0.74, 0},
        {{3, 1}, 0.76, 1},   {{5}, 0.3, 0},       {{}, 0.3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " over " << c.weights.size());
        random.Script({c.draw});
        EXPECT_EQ(Utils::RandomFromProbabilities(c.weights), c.expected);
    }
    // Seeded: a zero weight between two others never comes.
    random.SetSeed(4);
    const std::vector<float> weights = {1, 0, 1};
    for (int i = 0; i < 1000; ++i) ASSERT_NE(Utils::RandomFromProbabilities(weights), 1);
}

TEST_F(UtilsRandom, ShuffleSwapsForwardAndCopies) {
    const std::vector<char> items = {'a', 'b', 'c', 'd'};
    // j in [0, 4), [1, 4), [2, 4): 3, 1, 3.
    random.Script({0.99, 0.0, 0.5});
    // abcd becomes dbca, stays so while b swaps with itself, and ends as dbac. The last position
    // has no choice left, so four items take three draws.
    const std::vector<char> shuffled = Utils::Shuffle(items);
    EXPECT_EQ(std::string(shuffled.begin(), shuffled.end()), "dbac");
    EXPECT_EQ(random.ScriptedLeft(), 0u);
    EXPECT_EQ(std::string(items.begin(), items.end()), "abcd");
    EXPECT_TRUE(Utils::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(Utils::Shuffle(std::vector<int>{7}), std::vector<int>{7});
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[static_cast<std::size_t>(i)] = i;
    EXPECT_TRUE(std::is_permutation(many.begin(), many.end(), Utils::Shuffle(many).begin()));
}

TEST_F(UtilsRandom, RandomElementsAndIndices) {
    const std::vector<std::string> list = {"a", "b", "c"};
    const std::vector<std::string> empty;
    random.Script({0.5, 0.99});
    // The empty list returns the fallback without a draw, which leaves 0.5 for the next call:
    // index floor(0.5 * 3) = 1.
    EXPECT_EQ(Utils::RandomElement(empty, std::string("none")), "none");
    EXPECT_EQ(Utils::RandomElement(list), "b");
    EXPECT_EQ(Utils::RandomInd(list), 2);
    EXPECT_EQ(Utils::RandomInd(0), 0);
}

TEST_F(UtilsRandom, RandomIndWhere) {
    // Nothing matches: -1, even though a default-valued element is in the list.
    EXPECT_EQ(Utils::RandomIndWhere(std::vector<int>{0, 1, 2}, [](int x) { return x > 5; }), -1);
    EXPECT_EQ(Utils::RandomIndWhere(std::vector<int>{}, [](int) { return true; }), -1);
    const std::vector<int> list = {5, 7, 5, 8};
    random.Script({0.5, 0.99, 0.0});
    const auto odd = [](int x) { return x % 2 == 1; };
    // Three elements match, 5, 7 and 5, so 0.5 picks the middle match, the 7 at position 1.
    EXPECT_EQ(Utils::RandomIndWhere(list, odd), 1);
    // The pick is the second 5; its first position stands for it.
    EXPECT_EQ(Utils::RandomIndWhere(list, odd), 0);
    EXPECT_EQ(Utils::RandomIndWhere(list, [](int x) { return x == 8; }), 3);
    for (int i = 0; i < 200; ++i) {
        const int ind = Utils::RandomIndWhere(list, odd);
        ASSERT_TRUE(ind == 0 || ind == 1);
    }
}

// The declared order differs from the numeric order, so the test can tell which of the two a draw
// indexes.
enum class Colour { Red = 3, Green = 1, Blue = 2 };

TEST_F(UtilsRandom, RandomEnumValue) {
    Engine::TypeRegistry registry;
    registry.Enum<Colour>("Colour", "Tests.Colour",
                          {{"Red", Colour::Red}, {"Green", Colour::Green}, {"Blue", Colour::Blue}});
    registry.Finalize();
    // The enum helpers take no registry argument, so they depend on this one being current during
    // the calls.
    const Engine::TypeRegistry::ScopedCurrent current(registry);
    // Over the values sorted by number, Green 1, Blue 2, Red 3, these draws pick places 0, 2 and
    // 1.
    random.Script({0.0, 0.99, 0.5});
    EXPECT_EQ(Utils::RandomValue<Colour>(), Colour::Green);
    EXPECT_EQ(Utils::RandomEnumElement<Colour>(), Colour::Red);
    EXPECT_EQ(Utils::RandomValue<Colour>(), Colour::Blue);
}

}  // namespace
