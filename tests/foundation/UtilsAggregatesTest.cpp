/*
 * Checks the aggregate helpers that run a callback over lists: tests on one list or two, extremes,
 * mean and product, and the search for duplicate keys. The emphasis is on input with no natural
 * answer, such as empty lists, NaN values, null lists, empty callbacks and null keys.
 */
#include "foundation/UtilsAggregates.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace HalvernTools;

TEST(UtilsAggregates, AnyAndAll) {
    const std::vector<int> a = {1, 2};
    const std::vector<int> b = {3, 2};
    const std::vector<int> swapped = {2, 1};
    const std::vector<int> shorter = {1};
    const auto equal = [](int x, int y) { return x == y; };
    using Pair = std::pair<const std::vector<int>&, const std::vector<int>&>;
    // Any compares items at the same index: the 2s meet at index 1 here, but never in the swapped
    // list.
    EXPECT_TRUE(Utils::Any(Pair(a, b), equal));
    EXPECT_FALSE(Utils::Any(Pair(a, swapped), equal));
    EXPECT_FALSE(Utils::Any(Pair(a, shorter), [](int, int) { return false; }));
    // All accepts the same values in a different order, which Any above does not. Do not treat the
    // two as sharing one way of pairing items.
    EXPECT_TRUE(Utils::All(Pair(a, swapped), equal));
    EXPECT_FALSE(Utils::All(Pair(a, shorter), equal));
    using Pointers = std::pair<const std::vector<int>*, const std::vector<int>*>;
    EXPECT_FALSE(Utils::All(Pointers(&a, nullptr), equal));

    EXPECT_TRUE(Utils::Any(a, [](int x) { return x == 2; }));
    // An empty std::function gives false here and is not called, which would throw.
    EXPECT_FALSE(Utils::Any(a, std::function<bool(int)>()));

    const std::vector<int> four = {0, 1, 2, 3};
    std::vector<int> tested;
    EXPECT_TRUE(Utils::All(
        four,
        [&tested](int x) {
            tested.push_back(x);
            return true;
        },
        1, 2));
    // The two numbers are a first and a last index, both included.
    EXPECT_EQ(tested, (std::vector<int>{1, 2}));
    // A start beyond the end is an empty range, so the result is true although the predicate
    // rejects everything.
    EXPECT_TRUE(Utils::All(
        four, [](int) { return false; }, 3, 1));
    // The item 3 at the last index is tested and fails; with an excluded end this would be true.
    EXPECT_FALSE(Utils::All(
        four, [](int x) { return x < 3; }, 0, 3));
}

TEST(UtilsAggregates, ExtremesAndAggregates) {
    const std::vector<float> empty;
    const std::vector<float> values = {3.0f, std::nanf(""), 7.0f, 7.0f, -1.0f};
    const auto self = [](float v) { return v; };
    // The third argument is the result for an empty list.
    EXPECT_EQ(Utils::Max(empty, self, 42.0f), 42.0f);
    EXPECT_EQ(Utils::Min(empty, self, -4.0f), -4.0f);
    EXPECT_EQ(Utils::Max(values, self, 0.0f), 7.0f);
    EXPECT_EQ(Utils::Min(values, self, 0.0f), -1.0f);
    // There is no default to pass for the mean, so callers must expect NaN from an empty list.
    EXPECT_TRUE(std::isnan(Utils::Mean(empty, self)));
    EXPECT_FLOAT_EQ(Utils::Mean(std::vector<float>{1, 2, 6}, self), 3.0f);
    EXPECT_EQ(Utils::Multiply(empty), 1.0f);
    EXPECT_EQ(Utils::Multiply(std::vector<float>{2, 3, 4}), 24.0f);

    struct Item {
        int id;
        float value;
    };
    const std::vector<Item*> none;
    Item a{1, 5}, b{2, 9}, c{3, 9}, nan{4, std::nanf("")};
    // NaN stands first on purpose: a search that began with the first item as its best would keep
    // it, since no value compares greater or less than NaN.
    const std::vector<Item*> items = {&nan, &a, &b, &c};
    const auto value = [](const Item* item) { return item->value; };
    EXPECT_EQ(Utils::MaxItem(items, value), &b);  // earliest on ties, NaN never wins
    EXPECT_EQ(Utils::MinItem(items, value), &a);
    EXPECT_EQ(Utils::MaxItem(none, value), nullptr);
    EXPECT_EQ(Utils::MaxItem(std::vector<Item*>{&nan}, value), nullptr);
}

TEST(UtilsAggregates, ForeachDuplicate) {
    const std::vector<std::string> names = {"a", "b", "a", "c", "a"};
    std::vector<std::string> found;
    Utils::ForeachDuplicate(
        names, [](const std::string& s) { return s; },
        [&found](int i, int j, const std::string& key) {
            found.push_back(std::to_string(i) + std::to_string(j) + key);
        });
    // Each pair is reported once with the lower index first: "a" at 0, 2 and 4 gives 0-2, 0-4 and
    // 2-4.
    EXPECT_EQ(found, (std::vector<std::string>{"02a", "04a", "24a"}));

    // A null key never counts as a duplicate.
    const std::vector<int> ids = {0, 1, 0, 1};
    int calls = 0;
    Utils::ForeachDuplicate(
        ids, [](int id) { return id == 0 ? std::nullopt : std::optional<int>(id); },
        [&calls](int i, int j, const std::optional<int>&) {
            EXPECT_EQ(i, 1);
            EXPECT_EQ(j, 3);
            ++calls;
        });
    EXPECT_EQ(calls, 1);
}

}  // namespace
