/*
 * Checks how a nickname is chosen from a list, either by a numeric id or at random. GetNickname
 * takes the low 32 bits of the id as a signed int, then its absolute value, then the remainder by
 * the list size. Both pickers read the options of the shared instance(), so tests change the list
 * there or through a packaged asset.
 */
#include "services/nicknames/NicknameGenerator.h"

#include <climits>
#include <map>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/time/Random.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using HalvernTools::NicknameGenerator;

TEST(NicknameGenerator, TheShippedListHasItsSizeAndShape) {
    ServicesTests::DeviceFixture fixture;
    const std::vector<std::string>& options = NicknameGenerator::instance().options;
    ASSERT_EQ(options.size(), 473u);
    std::map<std::string, int> counts;
    for (const std::string& name : options) {
        SCOPED_TRACE(name);
        ++counts[name];
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 20u);
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        EXPECT_EQ(name.find("  "), std::string::npos);
        // Words are counted as spaces plus one, which holds because the checks above rule out
        // leading, trailing and double spaces.
        int words = 1;
        for (const char c : name) {
            // Where char is signed, bytes from 0x80 up are negative and would pass this comparison
            // without the cast.
            EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "plain ASCII";
            if (c == ' ') ++words;
        }
        EXPECT_LE(words, 4);
    }
    // 473 entries with 426 distinct names leave 47 repeats, and as no name occurs more than twice,
    // 47 names occur exactly twice.
    EXPECT_EQ(counts.size(), 426u);
    for (const auto& [name, count] : counts) EXPECT_LE(count, 2) << name;
}

TEST(NicknameGenerator, AnIdAlwaysGivesTheSameNickname) {
    ServicesTests::DeviceFixture fixture;
    const std::vector<std::string>& options = NicknameGenerator::instance().options;
    struct Case {
        std::int64_t id;
        std::size_t index;
    };
    const std::int64_t twoTo32 = std::int64_t{1} << 32;
    // The last index comes from 473 entries: 478 % 473 = 5. Adding 2^32 leaves the low 32 bits
    // alone, so 2^32 + 5 also gives 5, and -2^32 - 5 is cut to -5 and gives 5. INT64_MIN has only
    // zeros in its low half, hence index 0.
    const Case cases[] = {
        {0, 0},
        {473, 0},
        {5, 5},
        {-5, 5},
        {478, 5},
        {twoTo32 + 5, 5},
        {-twoTo32 - 5, 5},
        {INT_MAX, static_cast<std::size_t>(INT_MAX % 473)},
        // The low 32 bits are the most negative int: its absolute value is taken in 64 bits.
        {INT_MIN, static_cast<std::size_t>(2147483648LL % 473)},
        {std::int64_t{INT_MAX} + 1, static_cast<std::size_t>(2147483648LL % 473)},
        {INT64_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(NicknameGenerator::GetNickname(c.id), options[c.index]);
        EXPECT_EQ(NicknameGenerator::GetNickname(c.id), NicknameGenerator::GetNickname(c.id));
    }
    for (std::int64_t id = 1; id < 2000; id += 37) {
        SCOPED_TRACE(id);
        EXPECT_EQ(NicknameGenerator::GetNickname(id), NicknameGenerator::GetNickname(-id));
    }
}

TEST(NicknameGenerator, ARandomPickComesFromTheGlobalGenerator) {
    ServicesTests::DeviceFixture fixture;
    const std::vector<std::string>& options = NicknameGenerator::instance().options;
    // The scripted values are the ends and the middle of the range: 1.0 must still give the last
    // entry and not one past it, and 0.5 gives index 236 of 0 to 472.
    Engine::Random::Global().Script({0.0, 1.0, 0.5});
    EXPECT_EQ(NicknameGenerator::GetRandomNickname(), options.front());
    EXPECT_EQ(NicknameGenerator::GetRandomNickname(), options.back());
    EXPECT_EQ(NicknameGenerator::GetRandomNickname(), options[236]);
    const std::set<std::string> known(options.begin(), options.end());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(known.count(NicknameGenerator::GetRandomNickname()), 1u);
}

TEST(NicknameGenerator, AnEmptyListGivesEmptyTexts) {
    ServicesTests::DeviceFixture fixture;
    // An empty list would make the remainder a division by zero, so both pickers must return an
    // empty text before reaching it.
    NicknameGenerator::instance().options.clear();
    EXPECT_EQ(NicknameGenerator::GetNickname(12), "");
    EXPECT_EQ(NicknameGenerator::GetNickname(INT_MIN), "");
    EXPECT_EQ(NicknameGenerator::GetRandomNickname(), "");
}

TEST(NicknameGenerator, APackagedAssetReplacesTheList) {
    ServicesTests::DeviceFixture fixture;
    fixture.engine.WriteAsset("Resources/NicknameGenerator.json", R"({"options": ["Ace", "Sprout", "Twig"]})");
    // With three entries, 4 % 3 = 1 picks "Sprout", and -3 becomes 3, so 3 % 3 = 0 picks "Ace".
    EXPECT_EQ(NicknameGenerator::GetNickname(4), "Sprout");
    EXPECT_EQ(NicknameGenerator::GetNickname(-3), "Ace");
}

}  // namespace
