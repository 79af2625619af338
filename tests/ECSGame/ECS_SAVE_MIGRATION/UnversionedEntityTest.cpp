/*
 * Checks one name-keyed entity by itself: finding components and buffers by type name, changing a
 * field in place, and writing and reading its byte record. The tests start from the same
 * hand-built entity. The record carries indices into the schema's lists instead of type names, so
 * Write and Read have to be given the same schema. A name that is not found gives a plain false,
 * while a wrong value type or a component unknown to the schema throws.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedEntity.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "SaveTestTypes.h"

namespace {

namespace Migration = HalvernTools::ECSGame::DataMigration;
using Migration::FieldMap;
using Migration::StructShape;
using Migration::UnversionedEntity;

UnversionedEntity MoneyEntity() {
    auto shape = std::make_shared<const StructShape>(
        StructShape{"HalvernTools.ECSGame.Player.Money.PlayerMoney", {"amount", "income", "remainingToUpdate"}});
    // Values are matched to the shape's names by position, and their C++ type counts: 10.0f is a
    // float because the schema used below describes remainingToUpdate as System.Single.
    FieldMap money(shape);
    money.Append(100.0);
    money.Append(0.0);
    money.Append(10.0f);
    UnversionedEntity entity;
    entity.components.push_back(std::move(money));
    entity.buffers.push_back(
        {std::make_shared<const StructShape>(StructShape{"HalvernTools.ECSGame.StringChar", {"charInt"}}), {}});
    return entity;
}

TEST(UnversionedEntity, HasComponentMatchesTheEndOfAFullName) {
    const UnversionedEntity entity = MoneyEntity();
    EXPECT_TRUE(entity.HasComponent("PlayerMoney"));
    EXPECT_TRUE(entity.HasComponent("HalvernTools.ECSGame.Player.Money.PlayerMoney"));
    // This text does occur inside the full name, in "Money.PlayerMoney", but not at its end.
    EXPECT_FALSE(entity.HasComponent("Money.Player"));
    EXPECT_TRUE(entity.HasBuffer("StringChar"));
    EXPECT_FALSE(entity.HasBuffer("PlayerMoney"));
}

TEST(UnversionedEntity, ChangeTouchesOnlyAnExistingFieldOfItsType) {
    UnversionedEntity entity = MoneyEntity();
    const auto doubleIt = [](double& value) { value *= 2; };
    EXPECT_TRUE(entity.Change<double>("HalvernTools.ECSGame.Player.Money.PlayerMoney", "amount", doubleIt));
    EXPECT_EQ(entity.components[0].Find("amount")->As<double>(), 200.0);
    EXPECT_FALSE(entity.Change<double>("PlayerMoney", "amount", doubleIt)) << "the full name is needed";
    EXPECT_FALSE(entity.Change<double>("HalvernTools.ECSGame.Player.Money.PlayerMoney", "debt", doubleIt));
    EXPECT_EQ(entity.components[0].Find("amount")->As<double>(), 200.0);
    // The field exists but holds a double, so asking for an int32 throws instead of returning
    // false as a missing field does.
    EXPECT_THROW(entity.Change<std::int32_t>("HalvernTools.ECSGame.Player.Money.PlayerMoney", "amount",
                                             [](std::int32_t&) {}),
                 HalvernTools::InvalidCastError);
}

TEST(UnversionedEntity, RecordGoesOutInSchemaOrderAndComesBack) {
    Migration::WorldMetaData meta;
    meta.components = {Migration::SerializedStructMetaData("Test.Tag", {{"System.Boolean", "_"}}),
                       Migration::SerializedStructMetaData("HalvernTools.ECSGame.Player.Money.PlayerMoney",
                                                           {{"System.Single", "remainingToUpdate"},
                                                            {"System.Double", "income"},
                                                            {"System.Double", "amount"}})};
    meta.buffers = {
        Migration::SerializedStructMetaData("HalvernTools.ECSGame.StringChar", {{"System.Int32", "charInt"}})};
    UnversionedEntity entity = MoneyEntity();
    auto tag = std::make_shared<const StructShape>(StructShape{"Test.Tag", {"_"}});
    FieldMap tagValue(tag);
    tagValue.Append(true);
    entity.components.push_back(std::move(tagValue));

    Engine::BinaryWriter writer;
    entity.Write(writer, meta);
    SaveTest::Bytes expected;
    // Two components: index 0 is the tag, though it was added last, then index 1 with its fields
    // in schema order 10, 0, 100. Then one buffer, index 0, with no elements.
    expected.I32(2).I32(0).U8(1).I32(1).F32(10.0f).F64(0.0).F64(100.0).I32(1).I32(0).I32(0);
    EXPECT_EQ(SaveTest::Hex(writer.Bytes()), SaveTest::Hex(expected.data));

    Engine::BinaryReader reader(writer.Bytes());
    UnversionedEntity back;
    back.Read(reader, meta);
    ASSERT_EQ(back.components.size(), 2u);
    EXPECT_EQ(back.components[1].Find("amount")->As<double>(), 100.0);
    EXPECT_TRUE(back.FindComponent("Test.Tag")->Find("_")->As<bool>());
    EXPECT_TRUE(reader.AtEnd());

    // A type without a description in the schema has no index to write, so Write must throw and
    // not skip the component.
    UnversionedEntity stranger;
    stranger.components.push_back(FieldMap(std::make_shared<const StructShape>(StructShape{"Test.Unknown", {}})));
    EXPECT_THROW(stranger.Write(writer, meta), HalvernTools::ToolkitError);
}

}  // namespace
