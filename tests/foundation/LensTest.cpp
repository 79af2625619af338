/*
 * Exercises a two-way map in which either side of a pair finds the other. The tests add, look up,
 * remove and enumerate pairs, and check that a refused call leaves both directions as they were.
 */
#include "foundation/Lens.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Errors.h"

namespace {

using namespace HalvernTools;

// The argument's type selects the direction of the lookup, and Add takes the two sides in either
// order.
TEST(Lens, FindsEachSideFromTheOther) {
    Lens<std::string, int> lens{{"one", 1}, {"two", 2}};
    EXPECT_EQ(lens[std::string("two")], 2);
    EXPECT_EQ(lens[1], "one");
    lens.Add(3, std::string("three"));
    EXPECT_EQ(lens[3], "three");
    int number = 0;
    EXPECT_TRUE(lens.TryGetValue(std::string("three"), number));
    EXPECT_EQ(number, 3);
    std::string name;
    EXPECT_FALSE(lens.TryGetValue(9, name));
    EXPECT_THROW(static_cast<void>(lens[9]), KeyNotFoundError);
    EXPECT_THROW(static_cast<void>(lens[std::string("nine")]), KeyNotFoundError);
}

// The first Add collides on the string, the second on the number. Neither new half may remain
// findable, so both sides have to be checked before anything is stored.
TEST(Lens, DuplicateAddChangesNothing) {
    Lens<std::string, int> lens{{"one", 1}};
    EXPECT_THROW(lens.Add(std::string("one"), 5), DuplicateKeyError);
    EXPECT_THROW(lens.Add(std::string("uno"), 1), DuplicateKeyError);
    int number = 0;
    EXPECT_FALSE(lens.TryGetValue(std::string("uno"), number));
    EXPECT_THROW(static_cast<void>(lens[5]), KeyNotFoundError);
    EXPECT_EQ(lens[1], "one");
}

TEST(Lens, RemoveAndEnumerateInOrder) {
    Lens<std::string, int> lens{{"a", 1}, {"b", 2}, {"c", 3}};
    lens.Remove(2);
    lens.Remove(std::string("zz"));
    std::vector<std::pair<std::string, int>> seen(lens.begin(), lens.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}}));
    lens.Remove(std::string("a"));
    lens.Remove(std::string("c"), 3);
    EXPECT_EQ(lens.begin(), lens.end());
    // Both halves of the removed pair are free again, so "a" can take a new partner.
    lens.Add(std::string("a"), 4);
    EXPECT_EQ(lens[4], "a");
}

// With one type every element is a key to its partner. A pair of equal elements is stored and
// enumerated once, which gives "abc" and not "abcc".
TEST(Lens, OneTypePairsBothWays) {
    Lens<char> lens{{'a', 'b'}, {'c', 'c'}};
    EXPECT_EQ(lens['a'], 'b');
    EXPECT_EQ(lens['b'], 'a');
    EXPECT_EQ(lens['c'], 'c');
    EXPECT_EQ(std::string(lens.begin(), lens.end()), "abc");
    // Removing either element drops its partner as well, so 'a' is gone too.
    lens.Remove('b');
    EXPECT_EQ(std::string(lens.begin(), lens.end()), "c");
    EXPECT_THROW(static_cast<void>(lens['a']), KeyNotFoundError);
    lens.Remove('c');
    EXPECT_EQ(lens.begin(), lens.end());
    lens.Add('x', 'y');
    EXPECT_THROW(lens.Add('z', 'y'), DuplicateKeyError);
    char partner = 0;
    EXPECT_FALSE(lens.TryGetValue('z', partner));
    EXPECT_TRUE(lens.TryGetValue('y', partner));
    EXPECT_EQ(partner, 'x');
}

}  // namespace
