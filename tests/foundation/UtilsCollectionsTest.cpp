/*
 * Checks the list helpers that build, convert, filter and join collections. The building,
 * converting and filtering helpers return new containers and leave their input as it was. Unify
 * instead returns a view that reads its source during iteration, so it behaves differently when
 * the source changes later.
 */
#include "foundation/UtilsCollections.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Errors.h"

namespace {

using namespace HalvernTools;

TEST(UtilsCollections, BuildingListsLeavesTheInputUntouched) {
    EXPECT_EQ(Utils::GetIndsList(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Utils::GetIndsList(0).empty());
    // A negative count gives an empty list, as zero does.
    EXPECT_TRUE(Utils::GetIndsList(-3).empty());
    const std::vector<std::string> source = {"a", "b", "c"};
    EXPECT_EQ(Utils::GetIndsList(source), (std::vector<int>{0, 1, 2}));

    std::vector<std::string> clone = Utils::Clone(source);
    // Changing the copy and then reading the source shows that the two share no elements.
    clone[0] = "changed";
    EXPECT_EQ(source[0], "a");
    EXPECT_EQ(Utils::Reversed(source), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(source, (std::vector<std::string>{"a", "b", "c"}));

    const std::map<std::string, int> dict = {{"x", 1}, {"y", 2}};
    std::map<std::string, int> dictClone = Utils::Clone(dict);
    dictClone["z"] = 3;
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(Utils::Clone(dict), dict);
    EXPECT_EQ(Utils::ToListFromItem(7), std::vector<int>{7});
}

TEST(UtilsCollections, ToListOfTuplesAndUntypedElements) {
    EXPECT_EQ(Utils::ToList(std::pair<int, int>(1, 2)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Utils::ToList(std::tuple<int, int, int>(1, 2, 3)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Utils::ToList(std::tuple<int, int, int, int, int>(5, 4, 3, 2, 1)), (std::vector<int>{5, 4, 3, 2, 1}));
    const std::vector<std::any> untyped = {std::any(1), std::any(2)};
    EXPECT_EQ(Utils::ToList<int>(untyped), (std::vector<int>{1, 2}));
    const std::vector<std::any> mixed = {std::any(1), std::any(std::string("two"))};
    // One element of the wrong type fails the whole conversion; it is not skipped.
    EXPECT_THROW(static_cast<void>(Utils::ToList<int>(mixed)), InvalidCastError);
}

TEST(UtilsCollections, ConvertAndFilter) {
    const std::vector<int> items = {1, 2, 3, 4};
    EXPECT_EQ(Utils::ConvertAll(items, [](int x) { return std::to_string(x * 10); }),
              (std::vector<std::string>{"10", "20", "30", "40"}));
    // The index counts from 0, so the last item gives 4 * 100 + 3 = 403.
    EXPECT_EQ(Utils::ConvertAllWithInd(items, [](int x, int i) { return x * 100 + i; }),
              (std::vector<int>{100, 201, 302, 403}));
    const std::map<std::string, int> dict = {{"a", 1}, {"b", 2}};
    // A std::map iterates in key order, which makes this result order certain.
    EXPECT_EQ(Utils::ConvertAll(dict, [](const std::string& key, int value) { return key + std::to_string(value); }),
              (std::vector<std::string>{"a1", "b2"}));
    const std::vector<std::pair<int, int>> pairs = {{1, 2}, {3, 4}};
    // Each pair is unpacked into two arguments for the callback.
    EXPECT_EQ(Utils::ConvertAll(pairs, [](int a, int b) { return a * b; }), (std::vector<int>{2, 12}));

    EXPECT_EQ(Utils::Filter(items, [](int x) { return x % 2 == 0; }), (std::vector<int>{2, 4}));
    // No predicate, given as nullptr or as an empty std::function, means no filtering, so all
    // items come back.
    EXPECT_EQ(Utils::Filter(items, nullptr), items);
    const std::function<bool(int)> none;
    EXPECT_EQ(Utils::Filter(items, none), items);

    int a = 1;
    int b = 2;
    const std::vector<int*> pointers = {&a, nullptr, &b, nullptr};
    EXPECT_EQ(Utils::FilterNulls(pointers), (std::vector<int*>{&a, &b}));
    // The callback both converts and selects: an empty optional drops the item, and a filled one
    // is unwrapped, giving 3 * 3 = 9 and 4 * 4 = 16. With pointers, as below, null is what drops
    // an item.
    EXPECT_EQ(Utils::FilterConvert(items, [](int x) { return x > 2 ? std::optional<int>(x * x) : std::nullopt; }),
              (std::vector<int>{9, 16}));
    EXPECT_EQ(Utils::FilterConvert(items, [&](int x) { return x == 1 ? &a : nullptr; }), std::vector<int*>{&a});
}

TEST(UtilsCollections, UnifyIsLazyAndStartsAfresh) {
    struct Box {
        std::vector<int> items;
    };
    std::vector<Box> boxes = {{{1, 2}}, {{}}, {{3}}};
    int calls = 0;
    // The written return type makes the callback hand out the box's own list; without it the
    // lambda would return a copy.
    auto unified = Utils::Unify(boxes, [&calls](const Box& box) -> const std::vector<int>& {
        ++calls;
        return box.items;
    });
    // Creating the view calls nothing; the callback first runs when iteration starts.
    EXPECT_EQ(calls, 0);
    std::vector<int> first(unified.begin(), unified.end());
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
    // The middle box was empty and was passed over in the first run. The second run asks each box
    // again and finds the 9, so the view must not outlive the boxes.
    boxes[1].items.push_back(9);
    std::vector<int> second(unified.begin(), unified.end());
    EXPECT_EQ(second, (std::vector<int>{1, 2, 9, 3}));
}

}  // namespace
