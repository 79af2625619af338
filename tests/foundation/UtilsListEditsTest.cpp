/*
 * Tests the helpers that change a vector in place, comparing the whole list after a step so that
 * order and leftovers count too. Adding and Without hand back the list they were given, which lets
 * calls be nested.
 */
#include "foundation/UtilsListEdits.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Errors.h"

namespace {

using namespace HalvernTools;

// The inner call appends 3 before the outer one appends 4 and 2. Without then removes just the
// first 2, and a value that isn't in the list changes nothing.
TEST(UtilsListEdits, ChangingInPlace) {
    std::vector<int> list = {1, 2};
    Utils::AddingRange(Utils::Adding(list, 3), std::vector<int>{4, 2});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 2}));
    EXPECT_EQ(&Utils::Without(list, 2), &list);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 4, 2}));
    Utils::Without(list, 99);
    EXPECT_EQ(list.size(), 4u);
    Utils::AddRepetative(list, 0, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 4, 2, 0, 0, 0}));

    std::vector<int> unique = {1};
    Utils::AddIfNotExists(unique, 1);
    Utils::AddIfNotExists(unique, 2);
    // Items are compared with the growing list, so the second 3 of the range is dropped as well as
    // the 1 that was there before.
    Utils::AddRangeIfNotExists(unique, std::vector<int>{3, 3, 1, 4});
    EXPECT_EQ(unique, (std::vector<int>{1, 2, 3, 4}));

    int x = 5;
    std::vector<int*> pointers;
    Utils::AddIfNotNull(pointers, static_cast<int*>(nullptr));
    Utils::AddIfNotNull(pointers, &x);
    // Nulls are placed at both ends to show that RemoveNulls clears them around a kept item.
    pointers.insert(pointers.begin(), nullptr);
    pointers.push_back(nullptr);
    Utils::RemoveNulls(pointers);
    EXPECT_EQ(pointers, std::vector<int*>{&x});
}

// A null item must not even create the list. A plain 0 is a real item, so the number list comes
// into being and holds it.
TEST(UtilsListEdits, AddSafeCreatesTheListOnlyForARealItem) {
    std::optional<std::vector<std::shared_ptr<int>>> list;
    Utils::AddSafe(list, std::shared_ptr<int>());
    EXPECT_FALSE(list.has_value());
    Utils::AddSafe(list, std::make_shared<int>(3));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list->front(), 3);
    std::optional<std::vector<int>> numbers;
    Utils::AddSafe(numbers, 0);
    EXPECT_EQ(numbers, std::vector<int>{0});
}

// Swap has two forms: with a list it takes two indexes, otherwise it exchanges two variables. For
// a list of two, the indexes 2 and -1 are the nearest invalid ones.
TEST(UtilsListEdits, RemoveLastAndSwap) {
    std::vector<int> list = {1, 2, 3};
    Utils::RemoveLast(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    Utils::Swap(list, 0, 1);
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    int a = 1;
    int b = 2;
    Utils::Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_THROW(Utils::Swap(list, 0, 2), IndexOutOfRangeError);
    EXPECT_THROW(Utils::Swap(list, -1, 0), IndexOutOfRangeError);
    std::vector<int> empty;
    EXPECT_THROW(Utils::RemoveLast(empty), IndexOutOfRangeError);
}

}  // namespace
