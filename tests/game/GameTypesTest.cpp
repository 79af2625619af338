/*
 * Pins down what the game exposes through its type information: the order in which the root runs
 * its controllers, the schema written with saves, and the fields and base of the scene classes.
 * Each test starts its own GameFixture, whose options register the program's types. Only the first
 * needs a root; the other two compare type data with no scene built. Expected lists are compared
 * in order, so moving an entry fails a test just as removing one does.
 */
#include "game/GameTypes.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/SavedGameSchema.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using HalvernTools::ECSGame::DataMigration::WorldMetaData;
using Strings = std::vector<std::string>;

TEST(GameTypes, RootUpdatesTheControllersInTheGamesOrder) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    // The whole list is compared at once, so a controller that is added, dropped or moved fails
    // here. A deliberate change to the order has to be made in this list too.
    EXPECT_EQ(UpdateOrder(root),
              (Strings{"PlayerCharacterController", "SeedStoreController", "SimpleController", "PlantsController",
                       "PlantSlotsController", "SimpleDepotsController", "WellController", "PomvaleLevelsController",
                       "PomvaleRateApp", "PomvaleMoneySkinController", "PomvaleProgressSkinController",
                       "DurableProcessSystem", "IdsController", "TutorialController", "PlayerController",
                       "PomvaleMoneyController", "PomvaleGameTime"}));
}

TEST(GameTypes, SaveSchemaIsTheGamesTable) {
    GameFixture game;
    // Taken after the fixture is up, since the fixture is what registers the program's types.
    const WorldMetaData meta = WorldMetaData::CreateCurrent();

    // Components and buffers have the same shape, so one check serves both. A failed ASSERT
    // returns only from the lambda, so a wrong number of components does not keep the buffers from
    // being checked.
    auto checkStructs = [](const auto& actual, const std::vector<TestSupport::SavedType>& expected) {
        // Equal sizes are needed before the loop, which indexes actual by positions of expected.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << i << " " << expected[i].fullName);
            EXPECT_EQ(actual[i].fullName, expected[i].fullName);
            // Field lists are compared whole, so the order of fields within a type counts as well
            // as their content.
            EXPECT_EQ(actual[i].fields, expected[i].fields);
        }
    };
    checkStructs(meta.components, TestSupport::GameComponents());
    checkStructs(meta.buffers, TestSupport::GameBuffers());
    EXPECT_TRUE(meta.serializedStructs.empty());
    const auto& enums = TestSupport::GameEnums();
    // Here a failed ASSERT leaves the test itself, before the loop can index past the end of the
    // shorter list.
    ASSERT_EQ(meta.enums.size(), enums.size());
    for (std::size_t i = 0; i < enums.size(); ++i) {
        SCOPED_TRACE(enums[i].first);
        // In the expected table, first holds the enum's full name and second its values.
        EXPECT_EQ(meta.enums[i].fullName, enums[i].first);
        EXPECT_EQ(meta.enums[i].values, enums[i].second);
    }
}

TEST(GameTypes, SceneClassesAreRegisteredWithTheirFields) {
    struct Case {
        const char* fullName;
        Strings fields;
        const char* base;
    };
    // A row lists only the fields a class declares itself. _speed stands under CharacterMover and
    // is not repeated for SimpleCharacterMover, which names its own three. An empty list therefore
    // still checks something: that the class is registered, adds no fields and has the given base.
    const Case cases[] = {
        {"Pomvale.WellDepot", {"sourceTransform", "raiseDelta", "lastAmount"}, "HcUtils.SimpleDepot"},
        {"Pomvale.Well",
         {"entranceTransform", "middleTransform", "exitTransform", "bottomTransform"},
         "Engine.Component"},
        {"Pomvale.WaterCanDepot", {"waterRenderers", "dropTarget"}, "HcUtils.SimpleDepot"},
        {"Pomvale.BasketDepot",
         {"originTr", "depotDimensions", "_fruitDiameter", "_countPerRow", "rowsPerLayer"},
         "HcUtils.StackDepot"},
        {"Pomvale.ScalesDepot", {"_targetTr"}, "HcUtils.SimpleDepot"},
        {"Pomvale.Scales", {"depot", "cage", "arrow", "_cageMaxDistance", "_angleRange"}, "Engine.Component"},
        {"Pomvale.ScalesIncome", {"scalesDepot", "text", "x2Text", "x2Particles"}, "HcUtils.CoinsDepot"},
        {"Pomvale.CoinsTarget", {"depotBehaviour"}, "Engine.Component"},
        {"Pomvale.CoinsTargetDepot", {}, "HcUtils.CoinsDepot"},
        {"Pomvale.SorterDepot", {"targetDepots"}, "HcUtils.SimpleDepot"},
        {"Pomvale.UICamera", {}, "Engine.Component"},
        {"Pomvale.PlayerCharacter", {"canDepot", "basketDepot", "view"}, "Engine.Component"},
        {"Pomvale.CharacterMover", {"_speed"}, "Engine.Component"},
        {"Pomvale.SimpleCharacterMover",
         {"rotationSpeed", "acceleration", "speedMultiplier"},
         "Pomvale.CharacterMover"},
        {"Pomvale.WellMover", {}, "Pomvale.CharacterMover"},
        {"Pomvale.CharacterView", {"animator", "skins"}, "Engine.Component"},
        {"Pomvale.PomvaleTutorialChapter",
         {"previousChapter", "arrowIndex"},
         "HalvernTools.ECSGame.Tutorial.TutorialChapter"},
        {"Pomvale.TutorialChapter_VisitSeedStore", {}, "Pomvale.PomvaleTutorialChapter"},
        {"Pomvale.TutorialChapter_DigSeed", {}, "Pomvale.PomvaleTutorialChapter"},
        {"Pomvale.TutorialChapter_GoWell1", {}, "Pomvale.PomvaleTutorialChapter"},
        {"Pomvale.TutorialChapter_GoPlant1", {}, "Pomvale.PomvaleTutorialChapter"},
        {"Pomvale.TutorialChapter_CollectFruits", {}, "Pomvale.PomvaleTutorialChapter"},
        {"Pomvale.TutorialChapter_ScaleFruits", {}, "Pomvale.PomvaleTutorialChapter"},
        {"Pomvale.TutorialView", {"arrows"}, "Engine.Component"},
        {"Pomvale.TutorialArrow", {"animParent", "_duration", "screenThreshold", "_lerpSpeed"}, "Engine.Component"},
    };
    GameFixture game;
    const Engine::TypeRegistry& registry = game.engine.types();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        const Engine::TypeInfo* type = registry.FindByName(c.fullName, true);
        // A class that is not found stops the test here, before its fields are read, so the rows
        // after it are not checked in that run.
        ASSERT_NE(type, nullptr);
        Strings names;
        // Names are gathered in the order the registry holds them, and that order must match the
        // row.
        for (const Engine::FieldInfo& field : type->fields) names.push_back(field.name);
        EXPECT_EQ(names, c.fields);
        // Each listed class is expected to have a base, so a null one ends the test before the
        // name is read.
        ASSERT_NE(type->base, nullptr);
        EXPECT_EQ(type->base->fullName, c.base);
    }
}

}  // namespace
}  // namespace GameTests
