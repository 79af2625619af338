/*
 * Checks how the saved types are collected from a type registry, how primitive values are turned
 * into bytes and back, and how types that cannot be saved are reported. Collection starts at the
 * registered components and buffer elements and follows their fields to nested structures and
 * enums, so a registered type that nothing refers to stays out. Small local structures give that
 * search a known shape. The byte tests write a value, compare the hex and read it back by its type
 * tag.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"
#include "SaveTestTypes.h"

namespace {

namespace Migration = HalvernTools::ECSGame::DataMigration;
using Migration::Decimal;
using Migration::PrimitiveKind;
using Migration::UnversionedValue;
using Migration::WorldMetaDataUtils;
using testing::ElementsAre;

// Keeps the order of the input, so the ElementsAre checks below test the order in which types were
// found as well as which ones.
std::vector<std::string> Names(const std::vector<const Engine::TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const Engine::TypeInfo* type : types) names.push_back(type->fullName);
    return names;
}

// Nested structures three levels down, registered so that the found order shows the passes.
struct Leaf {
    std::int32_t v = 0;
};
struct Branch {
    Leaf leaf;
};
struct Twig {
    std::int32_t v = 0;
};
// The root of the nested chain: Branch and Twig are direct fields, while Leaf is reachable only
// through Branch.
struct Trunk {
    Branch branch;
    Twig twig;
};
struct Unused {
    std::int32_t v = 0;
};
enum class Used : std::int32_t { A = 0 };
enum class NotUsed : std::int32_t { B = 0 };
// Its single field is what brings Used into the collected enums; NotUsed has no such link.
struct WithEnum {
    Used used = Used::A;
};

TEST(WorldMetaDataUtils, SavedTypesAreFoundFromTheComponentsAndBuffersDown) {
    // The order of these calls matters to the expected lists. The plain structures are registered
    // as Leaf, Unused, Twig, Branch, so a walk from the end meets Branch before Twig.
    SaveTest::BuiltWorld built([](Engine::TypeRegistry& registry) {
        registry.Enum<NotUsed>("NotUsed", "T.NotUsed", {{"B", NotUsed::B}});
        registry.Struct<Leaf>("Leaf", "T.Leaf").Field("v", &Leaf::v);
        registry.Struct<Unused>("Unused", "T.Unused").Field("v", &Unused::v);
        registry.Struct<Twig>("Twig", "T.Twig").Field("v", &Twig::v);
        registry.Struct<Branch>("Branch", "T.Branch").Field("leaf", &Branch::leaf);
        Engine::RegisterBufferElementType<WithEnum>(registry, "WithEnum", "T.WithEnum").Field("used", &WithEnum::used);
        Engine::RegisterComponentType<Trunk>(registry, "Trunk", "T.Trunk")
            .Field("branch", &Trunk::branch)
            .Field("twig", &Trunk::twig);
        // Registered after WithEnum, which already has a field of this type, so an enum may come
        // later than its user.
        registry.Enum<Used>("Used", "T.Used", {{"A", Used::A}});
    });
    const WorldMetaDataUtils utils(built.types);
    EXPECT_THAT(Names(utils.componentTypes()), ElementsAre("T.Trunk"));
    EXPECT_THAT(Names(utils.bufferItemTypes()), ElementsAre("T.WithEnum"));
    // The first pass walks from the last candidate back: Branch, then Twig; Leaf only in the
    // second pass, once Branch is known. Unused is never taken.
    EXPECT_THAT(Names(utils.serializedStructs()), ElementsAre("T.Branch", "T.Twig", "T.Leaf"));
    // The joined list is components, then buffer elements, then nested structures.
    EXPECT_THAT(Names(utils.allStructTypes()), ElementsAre("T.Trunk", "T.WithEnum", "T.Branch", "T.Twig", "T.Leaf"));
    EXPECT_THAT(Names(utils.enumTypes()), ElementsAre("T.Used"));
}

TEST(WorldMetaDataUtils, PrimitivesRoundTripThroughTheirTags) {
    // Numbers are little-endian and characters are UTF-8, so a character takes one to three bytes
    // here. A Decimal is written as four Int32 parts, flags last: 0x80020000 holds the sign in its
    // top bit and the scale 2 in bits 16 to 23, and ends up as 00 00 02 80.
    const std::vector<std::pair<UnversionedValue, std::string>> cases = {
        {true, "01"},
        {std::uint8_t{200}, "C8"},
        {u'a', "61"},
        {u'é', "C3 A9"},
        {u'€', "E2 82 AC"},
        {Decimal{150, 0, 0, static_cast<std::int32_t>(0x80020000u)}, "96 00 00 00 00 00 00 00 00 00 00 00 00 00 02 80"},
        {0.5, "00 00 00 00 00 00 E0 3F"},
        {10.0f, "00 00 20 41"},
        {std::int32_t{-2}, "FE FF FF FF"},
        {std::int64_t{5}, "05 00 00 00 00 00 00 00"},
    };
    for (const auto& [value, hex] : cases) {
        SCOPED_TRACE(value.KindName() + " " + value.ToString());
        Engine::BinaryWriter writer;
        WorldMetaDataUtils::WritePrimitive(writer, value);
        EXPECT_EQ(SaveTest::Hex(writer.Bytes()), hex);
        Engine::BinaryReader reader(writer.Bytes());
        // The bytes carry no type, so the reader has to be given the tag that belongs to the
        // written kind.
        const UnversionedValue back =
            WorldMetaDataUtils::ReadPrimitive(reader, WorldMetaDataUtils::TypeTag(value.primitiveKind()));
        EXPECT_EQ(back.storage(), value.storage());
        // Nothing may be left over, which matters most for characters, whose length varies.
        EXPECT_TRUE(reader.AtEnd());
    }
    // 150 with scale 2 and the sign bit set gives -1.50; the trailing zero is kept.
    EXPECT_EQ((Decimal{150, 0, 0, static_cast<std::int32_t>(0x80020000u)}.ToString()), "-1.50");
    EXPECT_EQ((Decimal{5, 0, 0, 0x00030000}.ToString()), "0.005");
    // The third part counts in units of 2 to the power 64, so a 1 there prints as
    // 18446744073709551616.
    EXPECT_EQ((Decimal{0, 0, 1, 0}.ToString()), "18446744073709551616");
}

TEST(WorldMetaDataUtils, PrimitivesOutsideTheFormatAreErrors) {
    Engine::BinaryWriter writer;
    EXPECT_THROW(WorldMetaDataUtils::WritePrimitive(writer, std::string("Soft")), HalvernTools::ArgumentError);
    // Half of a surrogate pair has no UTF-8 form of its own.
    EXPECT_THROW(WorldMetaDataUtils::WritePrimitive(writer, u'\xD800'), HalvernTools::ArgumentError)
        << "lone surrogate";
    // Both writes must throw before putting out any byte, or the output would hold part of a
    // value.
    EXPECT_TRUE(writer.Bytes().empty());
    const std::vector<std::uint8_t> bytes = {7, 0, 0, 0};
    Engine::BinaryReader reader(bytes);
    EXPECT_THROW((void)WorldMetaDataUtils::ReadPrimitive(reader, "System.String"), HalvernTools::ArgumentError);
    // The refused read above must not advance the reader: this one gets the first byte, 7, whereas
    // the next byte is 0 and would read as false.
    EXPECT_TRUE(WorldMetaDataUtils::ReadPrimitive(reader, "System.Boolean").As<bool>()) << "any non-zero byte is true";
    EXPECT_TRUE(WorldMetaDataUtils::PrimitiveTypeIsAllowed("System.Decimal"));
    EXPECT_FALSE(WorldMetaDataUtils::PrimitiveTypeIsAllowed("System.UInt32"));
    EXPECT_EQ(WorldMetaDataUtils::GetPrimitiveType("System.Single"), PrimitiveKind::Single);
    // The ends of the list fix part of its order, which also shows in the validity message of the
    // next test.
    EXPECT_EQ(WorldMetaDataUtils::TypeTag(WorldMetaDataUtils::allowedPrimitiveTypes().front()), "System.Boolean");
    EXPECT_EQ(WorldMetaDataUtils::TypeTag(WorldMetaDataUtils::allowedPrimitiveTypes().back()), "System.Int64");
}

TEST(WorldMetaDataUtils, ValidityCheckNamesEveryTypeThatCannotBeSaved) {
    {
        Engine::TypeRegistry registry;
        SaveTest::RegisterFramework(registry, SaveTest::RegisterBaseBuild);
        std::string lines;
        EXPECT_TRUE(WorldMetaDataUtils(registry).IsCurrentMetaValid(&lines));
        EXPECT_EQ(lines, "");
    }
    SaveTest::BuiltWorld built([](Engine::TypeRegistry& registry) {
        SaveTest::RegisterMoney(registry);
        Engine::RegisterComponentType<SaveTest::Unsigned>(registry, "Unsigned", "Test.Unsigned")
            .Field("value", &SaveTest::Unsigned::value);
        Engine::RegisterBufferElementType<SaveTest::Plain>(registry, "Plain", "Test.Plain")
            .Field("value", &SaveTest::Plain::value);
        // Leaf and Used are registered, but no component or buffer here leads to them. The overall
        // check therefore stays silent about them, and only the direct questions below name them.
        registry.Struct<Leaf>("Leaf", "T.Leaf").Field("v", &Leaf::v);
        registry.Enum<Used>("Used", "T.Used", {{"A", Used::A}});
    });
    const WorldMetaDataUtils utils(built.types);
    std::string lines;
    EXPECT_FALSE(utils.IsCurrentMetaValid(&lines));
    EXPECT_EQ(lines,
              "type UInt32 is not serialized struct, enum or one of Boolean, Byte, Char, Decimal, Double, Single, "
              "Int32, Int64\n");
    EXPECT_FALSE(utils.IsCurrentMetaValid()) << "the same without a text builder";
    // Messages are appended to the text, so the earlier line has to be cleared before the next two
    // are compared together.
    lines.clear();
    // Being registered is not enough: Leaf was not collected as a serialized structure, so it is
    // refused. Used is refused for another reason, being an enum.
    EXPECT_FALSE(utils.SerializedStructDataTypeAllowed(built.types.Get<Leaf>(), &lines));
    EXPECT_FALSE(utils.SerializedStructDataTypeAllowed(built.types.Get<Used>(), &lines));
    EXPECT_EQ(lines, "struct Leaf not found in executing assembly\nUsed should be struct\n");
}

}  // namespace
