#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"
#include "support/SavedGameSchema.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using HalvernTools::ECSGame::DataMigration::WorldMetaData;
using Strings = std::vector<std::string>;

TEST(GameTypes, RootUpdatesTheControllersInTheGamesOrder) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    EXPECT_EQ(UpdateOrder(root),
              (Strings{"PlayerCharacterController", "SeedStoreController", "SimpleController", "PlantsController",
                       "PlantSlotsController", "SimpleDepotsController", "WellController", "PomvaleLevelsController",
                       "PomvaleRateApp", "PomvaleMoneySkinController", "PomvaleProgressSkinController",
                       "DurableProcessSystem", "IdsController", "TutorialController", "PlayerController",
                       "PomvaleMoneyController", "PomvaleGameTime"}));
}

TEST(GameTypes, SaveSchemaIsTheGamesTable) {
    GameFixture game;
    const WorldMetaData meta = WorldMetaData::CreateCurrent();

    auto checkStructs = [](const auto& actual, const std::vector<TestSupport::SavedType>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << i << " " << expected[i].fullName);
            EXPECT_EQ(actual[i].fullName, expected[i].fullName);
            EXPECT_EQ(actual[i].fields, expected[i].fields);
        }
    };
    checkStructs(meta.components, TestSupport::GameComponents());
    checkStructs(meta.buffers, TestSupport::GameBuffers());
    EXPECT_TRUE(meta.serializedStructs.empty());
    const auto& enums = TestSupport::GameEnums();
    ASSERT_EQ(meta.enums.size(), enums.size());
    for (std::size_t i = 0; i < enums.size(); ++i) {
        SCOPED_TRACE(enums[i].first);
        EXPECT_EQ(meta.enums[i].fullName, enums[i].first);
        EXPECT_EQ(meta.enums[i].values, enums[i].second);
    }
}

}  // namespace
}  // namespace GameTests
