// The save a played game leaves, damaged as a device damages files: whatever its bytes became, a
// start loads either that save as it was written or the good one before it, never the damage.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "engine/entities/World.h"
#include "engine/io/BinaryReader.h"
#include "foundation/BuildMode.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "PomvaleBuildPaths.h"

namespace {

using HalvernTools::ECSGame::Serialization;
namespace Migration = HalvernTools::ECSGame::DataMigration;

std::vector<std::uint8_t> BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::size_t Find(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) - bytes.begin());
}

// Faults caught: damage inside a played game's save that still parses (six bytes of the type name
// "MoneySoaking", a byte of a value) loaded without a word and then written into the next save
// and the save before, so that the good copy was gone too. The save and the save before that the
// tutorial's loop left: no byte of the save changed alone lets it read, and through the save service
// a sample of such changes and the changed name each load the save before whole, keep the damaged
// bytes aside unchanged and tell the player.
TEST(PlayedSave, EveryChangedByteIsCaughtAndTheSaveBeforeLoadsWhole) {
    const std::filesystem::path stored = std::filesystem::path(POMVALE_APP_TEST_DATA) / "AfterTheTutorial";
    const std::vector<std::uint8_t> save = BytesOf(stored / "SaveWorld.dat");
    const std::vector<std::uint8_t> before = BytesOf(stored / "SaveWorld.previous.dat");
    ASSERT_GT(save.size(), 1000u);
    ASSERT_NE(save, before);
    TestSupport::EngineFixture engine(AppTests::GameSceneOptions());
    Engine::EntityStore& store = Engine::World::Active().store();
    const auto utils = Migration::WorldMetaDataUtils::For(store.types());

    int loaded = 0;
    for (std::size_t at = 0; at < save.size() && loaded < 5; ++at) {
        std::vector<std::uint8_t> damaged = save;
        damaged[at] ^= 0x10;
        try {
            (void)Migration::detail::LoadStoreFile(damaged, store, *utils);
            ++loaded;
            ADD_FAILURE() << "byte " << at << " changed was not caught";
        } catch (const Engine::BinaryReadError&) {
        }
    }

    struct Case {
        std::string name;
        std::size_t at;
        std::size_t length;
    };
    const std::size_t name = Find(save, "MoneySoaking");
    ASSERT_LT(name, save.size());
    std::vector<Case> cases = {{"six bytes of the name MoneySoaking", name + 3, 6}};
    for (std::size_t at = 0; at < save.size(); at += 97) cases.push_back({"byte " + std::to_string(at), at, 1});
    const std::filesystem::path data = engine.dataDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> damaged = save;
        for (std::size_t i = c.at; i < c.at + c.length; ++i) damaged[i] ^= 0x5A;
        std::filesystem::remove(data / "SaveWorld.broken.1.dat");
        Write(data / "SaveWorld.dat", damaged);
        Write(data / "SaveWorld.previous.dat", before);
        TestSupport::LogCapture log;
        ASSERT_TRUE(Serialization::TryLoadWorld(store));
        EXPECT_TRUE(Migration::detail::WriteStoreFile(store, *utils, HalvernTools::DataVersion::versionInd()) == before)
            << "the world loaded is not the save before";
        EXPECT_TRUE(BytesOf(data / "SaveWorld.broken.1.dat") == damaged) << "the damaged bytes were not kept";
        EXPECT_THAT(Serialization::loadNotice(), testing::HasSubstr("the game saved before it was loaded"));
        if (HasFailure()) return;
    }
}

}  // namespace
