/*
 * Checks the loop, dictionary and enumeration helpers by recording what their callbacks receive
 * and comparing the record with the expected order. The dictionary tests run several calls on the
 * same map, so later expectations depend on entries added earlier. The enumeration helpers take
 * their values from a type registry, which has to be filled, finalized and made current before
 * they are called.
 */
#include "foundation/UtilsIteration.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/reflect/Registration.h"

namespace {

using namespace HalvernTools;

// The values are declared out of order, with a negative one and gaps, so that declaration order
// and value order differ.
enum class Fruit { Apple = 2, Lemon = -1, Cherry = 7, Default = 0 };

// Each variant writes to the same list, which is cleared in between. The indexed form is checked
// by packing both arguments into one number: item 2 at index 1 gives 21.
TEST(UtilsIteration, ForEachVariants) {
    const std::vector<int> items = {1, 2, 3};
    std::vector<int> seen;
    Utils::ForEach(items, [&seen](int x) { seen.push_back(x); });
    EXPECT_EQ(seen, items);
    seen.clear();
    Utils::ForEachWithInd(items, [&seen](int x, int i) { seen.push_back(x * 10 + i); });
    EXPECT_EQ(seen, (std::vector<int>{10, 21, 32}));
    seen.clear();
    Utils::ForEachDownTo(items, [&seen](int x) { seen.push_back(x); });
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));

    // A map passes key and value as two arguments. An ordered map is used so that the joined text
    // has one possible result.
    const std::map<std::string, int> dict = {{"a", 1}, {"b", 2}};
    std::string joined;
    Utils::ForEach(dict, [&joined](const std::string& key, int value) { joined += key + std::to_string(value); });
    EXPECT_EQ(joined, "a1b2");
}

// Both ends of the range are included, and the direction follows from which end is larger, so {5,
// 2} counts down.
TEST(UtilsIteration, FromToCountsBothWays) {
    struct Case {
        std::pair<int, int> range;
        std::vector<int> expected;
    };
    // The last range ends at the largest int. A loop that steps past the end before testing it
    // would overflow there.
    const Case cases[] = {
        {{5, 2}, {5, 4, 3, 2}},
        {{2, 2}, {2}},
        {{-1, 2}, {-1, 0, 1, 2}},
        {{2147483646, 2147483647}, {2147483646, 2147483647}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.first << ".." << c.range.second);
        std::vector<int> seen;
        Utils::FromTo(c.range, [&seen](int i) { seen.push_back(i); });
        EXPECT_EQ(seen, c.expected);
    }
    // A negative count runs nothing, so the total stays at the 3 calls from the first Repeat.
    int calls = 0;
    Utils::Repeat(3, [&calls] { ++calls; });
    Utils::Repeat(-2, [&calls] { ++calls; });
    EXPECT_EQ(calls, 3);
}

TEST(UtilsIteration, Dictionaries) {
    // The calculation returns a new number each time it runs, so a second 10 together with a count
    // of 1 proves that the repeated call used the cache.
    std::unordered_map<std::string, int> cache;
    int calculations = 0;
    const auto calc = [&calculations] { return ++calculations * 10; };
    EXPECT_EQ(Utils::CachedGet(std::string("k"), calc, cache), 10);
    EXPECT_EQ(Utils::CachedGet(std::string("k"), calc, cache), 10);
    EXPECT_EQ(calculations, 1);

    std::map<std::string, int> dict = {{"a", 1}};
    // Starting from -1 makes a written 0 visible. An existing key delivers its value, and a
    // missing key is added with the default 0 or with the factory's result, as the comparison of
    // the whole map confirms.
    int value = -1;
    Utils::GetOrAddValue(dict, std::string("a"), value);
    EXPECT_EQ(value, 1);
    Utils::GetOrAddValue(dict, std::string("b"), value);
    EXPECT_EQ(value, 0);
    Utils::GetOrAddValue(dict, std::string("c"), value, [] { return 5; });
    EXPECT_EQ(value, 5);
    EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 1}, {"b", 0}, {"c", 5}}));

    EXPECT_EQ(Utils::GetValueWithDefault(dict, std::string("c")), 5);
    EXPECT_EQ(Utils::GetValueWithDefault(dict, std::string("z")), 0);
    // Getting 9 here also shows that the lookup before it didn't add "z"; otherwise the stored 0
    // would come back.
    EXPECT_EQ(Utils::GetValueWithDefault(dict, std::string("z"), 9), 9);

    // Replacement goes by value and not by key, so both entries that hold 1 change.
    std::map<std::string, int> replaced = {{"a", 1}, {"b", 2}, {"c", 1}};
    Utils::ReplaceValue(replaced, 1, 7);
    EXPECT_EQ(replaced, (std::map<std::string, int>{{"a", 7}, {"b", 2}, {"c", 7}}));
}

// The registry is finalized before it becomes current. EnumValues takes no registry argument, so
// the ScopedCurrent object stays in place while the helpers run. The result is sorted by value:
// -1, 0, 2, 7.
TEST(UtilsIteration, EnumerationsInValueOrder) {
    Engine::TypeRegistry registry;
    registry.Enum<Fruit>(
        "Fruit", "Tests.Fruit",
        {{"Apple", Fruit::Apple}, {"Lemon", Fruit::Lemon}, {"Cherry", Fruit::Cherry}, {"Default", Fruit::Default}});
    registry.Finalize();
    const Engine::TypeRegistry::ScopedCurrent current(registry);
    EXPECT_EQ(Utils::EnumValues<Fruit>(),
              (std::vector<Fruit>{Fruit::Lemon, Fruit::Default, Fruit::Apple, Fruit::Cherry}));
    std::vector<Fruit> seen;
    Utils::ForEach<Fruit>([&seen](Fruit f) { seen.push_back(f); });
    EXPECT_EQ(seen, Utils::EnumValues<Fruit>());
    EXPECT_TRUE(Utils::EnumEquals(Fruit::Apple, Fruit::Apple));
    EXPECT_FALSE(Utils::EnumEquals(Fruit::Apple, Fruit::Lemon));
}

// An enumeration missing from the current registry raises an error instead of giving an empty
// list, which a caller could mistake for an enumeration without values.
TEST(UtilsIteration, UnregisteredEnumerationIsABrokenPrecondition) {
    Engine::TypeRegistry registry;
    registry.Finalize();
    const Engine::TypeRegistry::ScopedCurrent current(registry);
    EXPECT_THROW(static_cast<void>(Utils::EnumValues<Fruit>()), Engine::EngineError);
}

}  // namespace
