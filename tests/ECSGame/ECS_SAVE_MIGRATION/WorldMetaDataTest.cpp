/*
 * Checks how a saved-type schema is built, stored, compared, named and printed. Several tests
 * start from SampleSchema, a small hand-written schema with known positions and sizes, while
 * others build one from a type registry through WorldMetaDataUtils::For or fill the lists by hand.
 * A schema has two written forms here: a Base64 string that must decode back to the same lists,
 * and a readable text that shows their order. Equality ignores that order, so the round trip
 * compares both the text and the objects.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "support/LogCapture.h"
#include "support/SavedGameSchema.h"
#include "SaveTestTypes.h"

namespace {

using HalvernTools::ECSGame::DataMigration::EnumMetaData;
using HalvernTools::ECSGame::DataMigration::SerializedStructMetaData;
using HalvernTools::ECSGame::DataMigration::WorldMetaData;
using HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils;
using testing::ElementsAre;
using TestSupport::GameBuffers;
using TestSupport::GameComponents;
using TestSupport::GameEnums;
using TestSupport::SavedType;

TEST(WorldMetaData, RegisteredSavedTypesAreTheGamesInItsOrderWithItsFields) {
    Engine::TypeRegistry registry;
    SaveTest::RegisterFramework(registry);
    const WorldMetaData meta = WorldMetaData::CreateCurrent(*WorldMetaDataUtils::For(registry), 1);

    // The actual list has to be a subsequence of the expected one: game types may be absent, but
    // those present keep the game's order. With A, B, C expected, the list A, C passes, while C, A
    // fails because the search for A starts after C.
    auto checkStructs = [](const std::vector<SerializedStructMetaData>& actual,
                           const std::vector<SavedType>& expected) {
        std::size_t next = 0;
        for (const SerializedStructMetaData& description : actual) {
            SCOPED_TRACE(description.fullName);
            std::size_t at = next;
            while (at < expected.size() && description.fullName != expected[at].fullName) ++at;
            // Guards the index on the next line. Inside a lambda the assertion returns from the
            // lambda alone, so the buffers are still checked after a failure among the components.
            ASSERT_LT(at, expected.size()) << "not a saved type of the game, or out of its order";
            EXPECT_EQ(description.fields, expected[at].fields);
            next = at + 1;
        }
    };
    checkStructs(meta.components, GameComponents());
    checkStructs(meta.buffers, GameBuffers());
    EXPECT_TRUE(meta.serializedStructs.empty()) << "no saved field has a structure type";
    // The same ordered search as in checkStructs, written out again because enums carry values
    // instead of fields and the expected entries are pairs.
    std::size_t next = 0;
    for (const EnumMetaData& description : meta.enums) {
        SCOPED_TRACE(description.fullName);
        std::size_t at = next;
        while (at < GameEnums().size() && description.fullName != GameEnums()[at].first) ++at;
        // Here a failure leaves the whole test, so the name checks further down do not run.
        ASSERT_LT(at, GameEnums().size());
        EXPECT_EQ(description.values, GameEnums()[at].second);
        next = at + 1;
    }
    // The framework's own saved types are all there already.
    std::vector<std::string> names;
    for (const auto& description : meta.components) names.push_back(description.fullName);
    EXPECT_THAT(names, testing::IsSupersetOf({"HalvernTools.ECSGame.DurableProcess", "HalvernTools.ECSGame.Id",
                                              "HalvernTools.ECSGame.Ids", "HalvernTools.ECSGame.GameTimeData",
                                              "HalvernTools.ECSGame.Player.IsPlayer"}));
    ASSERT_FALSE(meta.buffers.empty());
    EXPECT_EQ(meta.buffers[0].fullName, "HalvernTools.ECSGame.StringChar");
}

// Shared fixture whose contents other tests rely on by position: Test.Money must stay
// components[0] and Test.Letter buffers[0]. Test.Tag and Test.Empty have no fields or values,
// which exercises the empty case in the encoding and in the text. Each call returns a fresh copy,
// so a test may change its own.
WorldMetaData SampleSchema() {
    WorldMetaData meta;
    meta.version = 3;
    meta.components = {SerializedStructMetaData("Test.Money", {{"System.Double", "amount"}, {"System.Single", "left"}}),
                       SerializedStructMetaData("Test.Tag", {})};
    meta.serializedStructs = {SerializedStructMetaData("Test.Point", {{"System.Int32", "x"}})};
    meta.buffers = {SerializedStructMetaData("Test.Letter", {{"System.Int32", "charInt"}})};
    meta.enums = {EnumMetaData("Test.Level+State", {"inMenu", "playing"}), EnumMetaData("Test.Empty", {})};
    return meta;
}

TEST(WorldMetaData, Base64FormGivesTheSameSchemaBack) {
    const WorldMetaData meta = SampleSchema();
    const auto decoded = WorldMetaData::DecodeFromString(meta.EncodeToString());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->version, 3);
    // The text comparison catches a changed order, which the equality check after it would accept.
    EXPECT_EQ(decoded->ToString(), meta.ToString()) << "same lists, same descriptions, same order";
    EXPECT_TRUE(*decoded == meta);

    Engine::TypeRegistry registry;
    // Repeats the round trip with a schema taken from registered types, so that it does not depend
    // only on the handful of shapes in the sample.
    SaveTest::RegisterFramework(registry, SaveTest::RegisterEverything);
    const WorldMetaData current = WorldMetaData::CreateCurrent(*WorldMetaDataUtils::For(registry), 1);
    const auto again = WorldMetaData::DecodeFromString(current.EncodeToString());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->ToString(), current.ToString());
}

TEST(WorldMetaData, DecodeFromStringChecksWhatItIsGiven) {
    // Missing input gives an empty optional, while text that is present but not Base64 throws.
    EXPECT_FALSE(WorldMetaData::DecodeFromString(std::nullopt).has_value());
    EXPECT_FALSE(WorldMetaData::DecodeFromString("").has_value());
    EXPECT_THROW((void)WorldMetaData::DecodeFromString("not base64!"), HalvernTools::FormatError);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The data starts with two Int32 values that have to agree, then the component count. The
    // first case ends one byte into the second Int32; the others give 1 twice, so that the count
    // or the description after it is what fails.
    const Case broken[] = {
        {"cut inside the header", {1, 0, 0, 0, 1}},
        {"negative count", SaveTest::Bytes().I32(1).I32(1).I32(-1).data},
        {"count larger than the data", SaveTest::Bytes().I32(1).I32(1).I32(1000000).data},
        {"cut inside a description", SaveTest::Bytes().I32(1).I32(1).I32(1).Str("Test.A").data},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.name);
        // Encoding the bytes first makes the Base64 step succeed, so the error has to come from
        // the binary reader and not be a FormatError.
        EXPECT_THROW((void)WorldMetaData::DecodeFromString(HalvernTools::SerializationUtils::EncodeToString(c.bytes)),
                     Engine::BinaryReadError);
    }

    // The leading numbers 4 and 5 disagree, which turns the version into -1. What follows is still
    // read: one component named Test.A with zero fields, then zero counts for the other three
    // lists.
    const auto mismatched = WorldMetaData::DecodeFromString(HalvernTools::SerializationUtils::EncodeToString(
        SaveTest::Bytes().I32(4).I32(5).I32(1).Str("Test.A").I32(0).I32(0).I32(0).I32(0).data));
    ASSERT_TRUE(mismatched.has_value()) << "a failing check does not stop the read";
    EXPECT_EQ(mismatched->version, -1);
    ASSERT_EQ(mismatched->components.size(), 1u);
    EXPECT_EQ(mismatched->components[0].fullName, "Test.A");
}

TEST(WorldMetaData, EqualityIgnoresTheOrderOfFieldsAndListsOnly) {
    const SerializedStructMetaData ab("T.S", {{"System.Int32", "a"}, {"System.Single", "b"}});
    const SerializedStructMetaData ba("T.S", {{"System.Single", "b"}, {"System.Int32", "a"}});
    EXPECT_TRUE(ab == ba);
    // The field names match, but b is System.Int32 instead of System.Single, so the type counts as
    // well as the name.
    EXPECT_FALSE(ab == SerializedStructMetaData("T.S", {{"System.Int32", "a"}, {"System.Int32", "b"}}));
    EXPECT_FALSE(ab == SerializedStructMetaData("T.Other", {{"System.Int32", "a"}, {"System.Single", "b"}}));
    EXPECT_FALSE(ab == SerializedStructMetaData("T.S", {{"System.Int32", "a"}, {"System.Single", "c"}}));
    EXPECT_TRUE(EnumMetaData("T.E", {"x", "y"}) == EnumMetaData("T.E", {"y", "x"}));
    EXPECT_FALSE(EnumMetaData("T.E", {"x", "y"}) == EnumMetaData("T.E", {"x", "z"}));

    WorldMetaData shuffled = SampleSchema();
    // Reorders two of the lists without changing any description; the result is reused below for
    // the pointer form of the comparison.
    std::swap(shuffled.components[0], shuffled.components[1]);
    std::swap(shuffled.enums[0], shuffled.enums[1]);
    EXPECT_TRUE(shuffled == SampleSchema());
    WorldMetaData otherVersion = SampleSchema();
    otherVersion.version = 4;
    EXPECT_FALSE(otherVersion == SampleSchema());
    // Moves Test.Letter from the buffers to the serialized structures. The descriptions as a whole
    // are unchanged, but the list sizes go from 1 and 1 to 2 and 0, so lists must be compared one
    // by one and not as a single pool.
    WorldMetaData moved = SampleSchema();
    moved.serializedStructs.push_back(moved.buffers.back());
    moved.buffers.pop_back();
    EXPECT_FALSE(moved == SampleSchema()) << "a description in another list is another schema";

    // The pointer form accepts null: two nulls are equal, and a null never equals the sample.
    EXPECT_TRUE(WorldMetaData::Equals(nullptr, nullptr));
    const WorldMetaData sample = SampleSchema();
    EXPECT_FALSE(WorldMetaData::Equals(&sample, nullptr));
    EXPECT_TRUE(WorldMetaData::Equals(&sample, &shuffled));
}

TEST(WorldMetaData, ShortNamesAreLastSegmentsGrowingOnlyWhereTheyCollide) {
    WorldMetaData meta;
    // X and Y each end two names, so those names take one more segment and stop as soon as they
    // differ: Deep.One.Y becomes OneY, not DeepOneY. Id collides with nothing and keeps its last
    // segment.
    meta.components = {SerializedStructMetaData("A.X", {}), SerializedStructMetaData("B.X", {}),
                       SerializedStructMetaData("Deep.One.Y", {}), SerializedStructMetaData("Deep.Two.Y", {}),
                       SerializedStructMetaData("HalvernTools.ECSGame.Id", {})};
    // Both names end in State, yet the outer type stays part of the short name and the plus sign
    // becomes an underscore, giving Level_State and MoneySoaking_State.
    meta.enums = {EnumMetaData("HalvernTools.ECSGame.Level+State", {}),
                  EnumMetaData("HalvernTools.ECSGame.Player.Money.MoneySoaking+State", {})};
    const auto shorts = meta.CreateShortNames();
    EXPECT_EQ(shorts.at("A.X"), "AX");
    EXPECT_EQ(shorts.at("B.X"), "BX");
    EXPECT_EQ(shorts.at("Deep.One.Y"), "OneY");
    EXPECT_EQ(shorts.at("Deep.Two.Y"), "TwoY");
    EXPECT_EQ(shorts.at("HalvernTools.ECSGame.Id"), "Id");
    EXPECT_EQ(shorts.at("HalvernTools.ECSGame.Level+State"), "Level_State");
    EXPECT_EQ(shorts.at("HalvernTools.ECSGame.Player.Money.MoneySoaking+State"), "MoneySoaking_State");
    EXPECT_EQ(shorts.at("System.Int64"), "Int64");
    // Seven is the five components plus the two enums.
    EXPECT_EQ(shorts.size(), 7u + 8u) << "the eight type tags too";

    // One full name in two lists cannot be told apart by adding segments, so the call throws
    // instead of choosing one.
    WorldMetaData twice;
    twice.components = {SerializedStructMetaData("A.X", {})};
    twice.buffers = {SerializedStructMetaData("A.X", {})};
    EXPECT_THROW((void)twice.CreateShortNames(), HalvernTools::ArgumentError);
}

TEST(WorldMetaData, TextFormListsEveryDescription) {
    EXPECT_EQ(SampleSchema().ToString(),
              "metadata:\n"
              "version 3\n"
              "\t2 components\n"
              "\t\tTest.Money (fields:System.Double amount, System.Single left)\n"
              "\t\tTest.Tag (fields:NoItems)\n"
              "\t1 serializedStructs\n"
              "\t\tTest.Point (fields:System.Int32 x)\n"
              "\t1 buffers\n"
              "\t\tTest.Letter (fields:System.Int32 charInt)\n"
              "\t2 enums\n"
              "\t\tTest.Level+State (values:inMenu, playing)\n"
              "\t\tTest.Empty (values:NoItems)\n");
    // An empty list still writes the line break that follows its items, which is why a blank line
    // comes after each zero count.
    EXPECT_EQ(WorldMetaData().ToString(),
              "metadata:\nversion 0\n\t0 components\n\n\t0 serializedStructs\n\n\t0 buffers\n\n\t0 enums\n\n");
}

TEST(WorldMetaData, LookupsFindTheFirstDescriptionOfExactlyThatName) {
    WorldMetaData meta = SampleSchema();
    // Gives Test.Money a second description in another list, so the lookup across lists has two
    // candidates. It is added before any lookup because the returned pointers point into these
    // vectors, and growing a vector can invalidate them.
    meta.serializedStructs.push_back(SerializedStructMetaData("Test.Money", {}));
    EXPECT_EQ(meta.GetComponentMeta("Test.Money"), &meta.components[0]);
    // The last segment alone is not enough; lookups need the full name.
    EXPECT_EQ(meta.GetComponentMeta("Money"), nullptr);
    EXPECT_EQ(meta.GetAnyStructMeta("Test.Money"), &meta.components[0]) << "components come first";
    EXPECT_EQ(meta.GetAnyStructMeta("Test.Letter"), &meta.buffers[0]);
    EXPECT_EQ(meta.GetAnyStructMeta("Test.Point"), &meta.serializedStructs[0]);
    EXPECT_TRUE(meta.IsEnum("Test.Level+State"));
    EXPECT_FALSE(meta.IsBuffer("Test.Money"));
    // Here the plus sign becomes a dot, unlike in short names, where it becomes an underscore.
    EXPECT_EQ(WorldMetaData::ToWriteableFullName("HalvernTools.ECSGame.Level+State"),
              "HalvernTools.ECSGame.Level.State");

    // Capture has to begin before the calls. A missing field gives an empty string either way; the
    // second argument only decides whether an error is logged.
    TestSupport::LogCapture log;
    EXPECT_EQ(meta.components[0].GetFieldTypeFullName("left", true), "System.Single");
    EXPECT_EQ(meta.components[0].GetFieldTypeFullName("right", false), "");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(meta.components[0].GetFieldTypeFullName("right", true), "");
    // Exactly one message shows that the earlier call with false added none.
    EXPECT_THAT(log.Errors(), ElementsAre("cant find field right type, it does not exist in Test.Money"));
}

TEST(EnumMetaData, ValuesComparedByName) {
    const EnumMetaData old("T.E", {"a", "b", "c"});
    const EnumMetaData renamed("T.E", {"c", "d", "a", "e"});
    std::vector<std::string> added;
    std::vector<std::string> removed;
    // Values are matched by name and not by position: a and c move but count as kept. Additions
    // follow the order of the new list, so d comes before e.
    EnumMetaData::GetDiffs(old, renamed, added, removed);
    EXPECT_THAT(added, ElementsAre("d", "e"));
    EXPECT_THAT(removed, ElementsAre("b"));
    // SameAs looks at the values alone, so a different type name and a different order both pass.
    EXPECT_TRUE(old.SameAs(EnumMetaData("T.Other", {"c", "a", "b"})));
    EXPECT_FALSE(old.SameAs(EnumMetaData("T.E", {"a", "b"})));
    // Has the same number of values as old, so comparing sizes alone would not tell them apart.
    EXPECT_FALSE(old.SameAs(EnumMetaData("T.E", {"a", "b", "x"})));
    EXPECT_EQ(old.PrintValues(), "a, b, c");
    EXPECT_EQ(EnumMetaData("T.E", {}).PrintValues(), "NoItems");
}

}  // namespace
