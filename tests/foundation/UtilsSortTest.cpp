/*
 * Checks the sorting helpers: SortBy and SortedBy order a list by a key, AddSorted inserts into a
 * list already in that order, and SortPartialOrder arranges items under pairwise constraints that
 * may leave many pairs unrelated. The key tests fix the rules for NaN, letter case and equal keys.
 * The partial order is tested on small examples, then on random acyclic constraints, and last on
 * cycles, where no valid order exists.
 */
#include "foundation/UtilsSort.h"

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using namespace HalvernTools;

TEST(UtilsSort, SortByKeys) {
    std::vector<int> numbers = {3, 1, 2};
    Utils::SortBy(numbers, [](int x) { return x; });
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    Utils::SortBy(
        numbers, [](int x) { return x; }, true);
    EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> floats = {2.0f, nan, -1.0f, 5.0f};
    Utils::SortBy(floats, [](float x) { return x; });
    // NaN counts as the lowest key, first when ascending and last when descending. A plain < would
    // break the strict weak ordering that standard sorts require.
    EXPECT_TRUE(std::isnan(floats[0]));
    EXPECT_EQ(floats[1], -1.0f);
    EXPECT_EQ(floats[3], 5.0f);
    Utils::SortBy(
        floats, [](float x) { return x; }, true);
    EXPECT_EQ(floats[0], 5.0f);
    EXPECT_TRUE(std::isnan(floats[3]));

    std::vector<std::string> texts = {"b", "B", "a"};
    // Sorts in place and returns a reference to the same list, so calls can be chained without a
    // copy.
    EXPECT_EQ(&Utils::SortedBy(texts, [](const std::string& s) { return s; }), &texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "B"}));
}

TEST(UtilsSort, TextKeysCompareLettersBeforeCase) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        bool descending;
        std::vector<std::string> expected;
    };
    // By bytes, every capital comes before every small letter and Banana would lead the first
    // case. Here letters decide first, and case matters only between words that are otherwise
    // equal, with the small letter in front.
    const Case cases[] = {
        {"not by bytes", {"cherry", "Banana", "apple"}, false, {"apple", "Banana", "cherry"}},
        {"case only breaks ties", {"Apple", "banana", "apple"}, false, {"apple", "Apple", "banana"}},
        {"descending", {"apple", "Cherry", "banana"}, true, {"Cherry", "banana", "apple"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> items = c.items;
        Utils::SortBy(
            items, [](const std::string& s) { return s; }, c.descending);
        EXPECT_EQ(items, c.expected);
    }
    // Sorted insertion uses the same order.
    std::vector<std::string> sorted = {"apple", "cherry"};
    // By bytes, Banana would go to the front, since 'B' is below 'a'.
    Utils::AddSorted(sorted, std::string("Banana"), [](const std::string& s) { return s; });
    EXPECT_EQ(sorted, (std::vector<std::string>{"apple", "Banana", "cherry"}));
}

TEST(UtilsSort, SortByIsStable) {
    using Item = std::pair<int, char>;
    // The letters play no part in the key; they show whether items with equal numbers keep their
    // order.
    std::vector<Item> items = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}};
    Utils::SortBy(items, [](const Item& item) { return item.first; });
    EXPECT_EQ(items, (std::vector<Item>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}, {2, 'e'}}));
    Utils::SortBy(
        items, [](const Item& item) { return item.first; }, true);
    // Descending is not the ascending result reversed, which would give e, c, a, d, b; equal keys
    // keep their input order both ways.
    EXPECT_EQ(items, (std::vector<Item>{{2, 'a'}, {2, 'c'}, {2, 'e'}, {1, 'b'}, {1, 'd'}}));
    // NaN keys equal each other, so they keep their order too.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::pair<float, int>> keyed = {{nan, 0}, {1.0f, 1}, {nan, 2}};
    // A key function may take the parts of a pair as separate arguments instead of the whole pair.
    Utils::SortBy(keyed, [](float key, int) { return key; });
    EXPECT_EQ(keyed[0].second, 0);
    EXPECT_EQ(keyed[1].second, 2);
    EXPECT_EQ(keyed[2].second, 1);
    // A key function over the parts of a triple.
    std::vector<std::tuple<std::string, long long, int>> triples = {{"x", 5, 0}, {"y", 2, 1}};
    Utils::SortBy(triples, [](const std::string&, long long order, int) { return order; });
    EXPECT_EQ(std::get<0>(triples.front()), "y");
}

TEST(UtilsSort, AddSortedGoesBeforeEqualKeys) {
    struct Case {
        std::vector<int> items;
        int item;
        bool descending;
        std::vector<int> expected;
    };
    // The list must already be sorted in the direction passed. An item beyond the last key goes to
    // the end, and an empty list simply receives it.
    const Case cases[] = {
        {{1, 3, 3, 5}, 3, false, {1, 3, 3, 3, 5}}, {{1, 3, 5}, 9, false, {1, 3, 5, 9}}, {{}, 4, false, {4}},
        {{5, 3, 1}, 4, true, {5, 4, 3, 1}},        {{5, 3, 1}, 0, true, {5, 3, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::vector<int> items = c.items;
        Utils::AddSorted(
            items, c.item, [](int x) { return x; }, c.descending);
        EXPECT_EQ(items, c.expected);
    }
    // Position 1, before the existing 3s: tell the equal keys apart by a tag.
    using Tagged = std::pair<int, char>;
    std::vector<Tagged> tagged = {{1, 'a'}, {3, 'b'}, {3, 'c'}, {5, 'd'}};
    Utils::AddSorted(tagged, Tagged{3, 'n'}, [](const Tagged& t) { return t.first; });
    EXPECT_EQ(tagged[1].second, 'n');
}

// compare(x, y) > 0 when x must come after y, from a list of (after, before) pairs.
struct Constraints {
    std::set<std::pair<char, char>> pairs;
    // Gives 0 both for unrelated items and when x must come before y, so one call cannot tell
    // these apart; the reversed call does. The relation holds just the listed pairs and adds no
    // implied ones.
    int operator()(char x, char y) const { return pairs.count({x, y}) != 0 ? 1 : 0; }
};

TEST(UtilsSort, SortPartialOrderExamples) {
    struct Case {
        std::string items;
        std::set<std::pair<char, char>> afterBefore;
        std::string expected;
    };
    // Items move no more than the constraints ask. In ABC with A after C, A goes behind C while B
    // and C keep their order, which gives BCA. With A after B and B after C, the chain turns the
    // list round to CBA.
    const Case cases[] = {
        {"ABC", {{'A', 'C'}}, "BCA"},
        {"ABC", {}, "ABC"},
        {"ABC", {{'A', 'B'}, {'B', 'C'}}, "CBA"},
        {"", {}, ""},
        {"A", {}, "A"},
        {"DABC", {{'A', 'C'}}, "DBCA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::vector<char> items(c.items.begin(), c.items.end());
        Utils::SortPartialOrder(items, Constraints{c.afterBefore});
        EXPECT_EQ(std::string(items.begin(), items.end()), c.expected);
    }
}

TEST(UtilsSort, SortPartialOrderHoldsEveryConstraintOfRandomAcyclicOrders) {
    // The fixed seed repeats the same trials on each run, though the distributions and
    // std::shuffle may give other trials with another standard library.
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 400; ++trial) {
        // Both ends are included, so empty and one-element lists come up too.
        const int count = std::uniform_int_distribution<int>(0, 9)(random);
        // A hidden ranking makes the order acyclic: only a higher rank may be told to follow a lower.
        std::vector<char> ranking;
        for (int i = 0; i < count; ++i) ranking.push_back(static_cast<char>('a' + i));
        std::shuffle(ranking.begin(), ranking.end(), random);
        // Drawn anew for each trial, so the orders range from almost free to almost fully fixed.
        const double density = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        Constraints constraints;
        for (int later = 0; later < count; ++later) {
            for (int earlier = 0; earlier < later; ++earlier) {
                if (std::uniform_real_distribution<double>(0.0, 1.0)(random) < density) {
                    constraints.pairs.insert(
                        {ranking[static_cast<std::size_t>(later)], ranking[static_cast<std::size_t>(earlier)]});
                }
            }
        }
        std::vector<char> items = ranking;
        // Without this the input would already satisfy every constraint, because ranking lists the
        // lower ranks first.
        std::shuffle(items.begin(), items.end(), random);
        const std::vector<char> before = items;
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << std::string(before.begin(), before.end()));
        // Opened anew in each trial; an error logged here would mean that an acyclic order was
        // treated as a cycle.
        TestSupport::LogCapture log;
        Utils::SortPartialOrder(items, constraints);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), before.begin()));
        // Checks each pair and not just neighbours: unrelated items may stand between two
        // constrained ones and hide a violation.
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                EXPECT_LE(constraints(items[i], items[j]), 0) << items[i] << " before " << items[j];
            }
        }
        // The same list without constraints stays exactly as it was.
        std::vector<char> unconstrained = before;
        Utils::SortPartialOrder(unconstrained, [](char, char) { return 0; });
        EXPECT_EQ(unconstrained, before);
    }
}

TEST(UtilsSort, SortPartialOrderStopsOnACycle) {
    TestSupport::LogCapture log;
    std::vector<char> items = {'A', 'B', 'C'};
    // A after B and B after A: the passes alone would never settle.
    Utils::SortPartialOrder(items, Constraints{{{'A', 'B'}, {'B', 'A'}}});
    // With no valid order, the call must still return, keep every element and log a message
    // bearing its name. The temporary vector lives until the end of this full expression, so its
    // iterator stays valid for the comparison.
    EXPECT_TRUE(std::is_permutation(items.begin(), items.end(), std::vector<char>{'A', 'B', 'C'}.begin()));
    EXPECT_TRUE(log.Contains("SortPartialOrder"));
    // An element listed twice that must follow itself is a cycle as well.
    std::vector<char> twice = {'A', 'A'};
    Utils::SortPartialOrder(twice, Constraints{{{'A', 'A'}}});
    EXPECT_EQ(twice, (std::vector<char>{'A', 'A'}));
}

}  // namespace
