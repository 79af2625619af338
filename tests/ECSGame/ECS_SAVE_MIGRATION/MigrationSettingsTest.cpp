/*
 * Checks how the migration settings are read, first without an asset and then from a JSON asset
 * written by the test. The second test encodes a schema and a small save, places both in one
 * version record, and takes them out again through the decoder and the save loader, showing that a
 * record's texts survive the trip through the asset.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/MigrationSettings.h"

#include <string>

#include <gtest/gtest.h>

#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"
#include "foundation/SerializationUtils.h"
#include "support/EngineFixture.h"
#include "tests/ECSGame/FrameworkTestTypes.h"
#include "SaveTestTypes.h"

namespace {

namespace Migration = HalvernTools::ECSGame::DataMigration;
using Migration::MigrationSettings;

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { FrameworkTest::RegisterFrameworkTestTypes(registry); };
    return options;
}

TEST(MigrationSettings, WithoutAnAssetThereAreNoRecords) {
    TestSupport::EngineFixture engine(Options());
    EXPECT_TRUE(MigrationSettings::instance().metaDatas.empty());
    EXPECT_EQ(MigrationSettings::instance().debugShowMigrationFrom, -1);
}

TEST(MigrationSettings, RecordsOfTheAssetHoldASchemaAndATestSaveTheToolsCanUse) {
    TestSupport::EngineFixture engine(Options());
    Migration::WorldMetaData schema;
    schema.version = 3;
    schema.components = {Migration::SerializedStructMetaData("HalvernTools.ECSGame.Id", {{"System.Int64", "id"}})};
    // The bytes go in bare, without the mark and CRC that WithCheck would append, and the load at
    // the end must still accept them.
    const std::string save = HalvernTools::SerializationUtils::EncodeToString(
        SaveTest::Bytes().I32(3).I32(3).I32(0).I32(0).I32(0).I32(0).I32(0).data);
    // Written before instance() is first called in this test. The encoded texts are placed
    // directly between JSON quotes, so they must contain no character that JSON would need
    // escaped.
    engine.WriteAsset("Resources/MigrationSettings.json",
                      R"({"metaDatas": [{"version": 3, "metaData": ")" + schema.EncodeToString() +
                          R"(", "shownVersion": "1.4", "whatsNew": "Bees!", "testSave": ")" + save +
                          R"("}], "debugShowMigrationFrom": 2})");

    const MigrationSettings& settings = MigrationSettings::instance();
    ASSERT_EQ(settings.metaDatas.size(), 1u);
    const MigrationSettings::VersionMetaData& record = settings.metaDatas[0];
    EXPECT_EQ(record.version, 3);
    EXPECT_EQ(record.shownVersion, "1.4");
    EXPECT_EQ(record.whatsNew, "Bees!");
    EXPECT_FALSE(record.noWhatsNewOk) << "keys the asset leaves out keep their defaults";
    EXPECT_EQ(record.dontForget, "");
    EXPECT_EQ(settings.debugShowMigrationFrom, 2);

    const auto decoded = Migration::WorldMetaData::DecodeFromString(record.metaData);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(*decoded == schema);
    // Only puts the save in place; TryLoadWorld afterwards does the reading and reports whether it
    // succeeded.
    HalvernTools::ECSGame::Serialization::ApplySaveFromStr(record.testSave);
    EXPECT_TRUE(HalvernTools::ECSGame::Serialization::TryLoadWorld()) << "an empty world of version 3";
}

}  // namespace
