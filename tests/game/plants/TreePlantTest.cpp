/*
 * Takes trees from seed to fruit by stepping a simulated game frame by frame: planting, growing,
 * ripening, and what comes back after a restart. Most tests start from GrownTree, whose tree is
 * ready to ripen. Fruit is counted twice, in the depot that shows it and in the entity's saved
 * data, and several tests compare the two. After a restart the root and garden must be built again
 * and a frame stepped before the new tree is read.
 */
#include "game/plants/TreePlant.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/plants/PlantData.h"
#include "game/plants/PlantsController.h"
#include "game/plants/TreesConfig.h"
#include "game/tutorial/TutorialChapter_CollectFruits.h"
#include "tests/game/GardenScene.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HcUtils::ResourceType;
using Pomvale::InventoryItemType;

// A garden with one apple tree grown to its top level in bed 0.
struct GrownTree {
    GameFixture game;
    Garden garden;

    // The order is the growth path: seed, dig, water. Activate digs the bed and brings the tree to
    // level 1, and the two fills take it to the top. With a fill missing, the ripening tests would
    // have no grown tree to work on.
    GrownTree() {
        game.MakeRoot();
        garden = MakeGarden();
        game.Step();
        garden.beds->PlantSeed(InventoryItemType::AppleSeed);
        game.Step();
        garden.Bed(0).Activate();
        FillWater(garden.Bed(0));
        FillWater(garden.Bed(0));
    }
    [[nodiscard]] Pomvale::TreePlant& tree() const { return garden.Tree(0); }
    // Reads the entity's record, not the depot, so a test can tell that a fruit was saved as well
    // as hung.
    [[nodiscard]] int savedFruit() const { return Pomvale::SimpleDepotsController::GetData(tree().Entity()).Amount; }
};

TEST(PlantsController, OnlyTheFirstPlantIsTheTutorialPlant) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    const Garden garden = MakeGarden();
    game.Step();
    garden.beds->PlantSeed(InventoryItemType::CherrySeed);
    garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    // No frame runs after PlantSeed, so both entities and their data must be complete when it
    // returns.
    const Engine::Entity first = root.plants->GetPlant(0);
    const Engine::Entity second = root.plants->GetPlant(1);
    EXPECT_EQ(root.plants->GetTutorialPlant(), first);
    EXPECT_FALSE(ECSUtils::HasComponent<Pomvale::TutorialPlant>(second));
    const auto data = ECSUtils::GetComponentData<Pomvale::PlantData>(first);
    EXPECT_EQ(data.type, Pomvale::PlantType::CherryTree);
    EXPECT_EQ(data.slotId, 0);
    EXPECT_EQ(ECSUtils::GetComponentData<Pomvale::PlantData>(second).slotId, 1);
    const auto fruit = Pomvale::SimpleDepotsController::GetData(first);
    EXPECT_EQ(fruit.type, ResourceType::Cherry);
    EXPECT_EQ(fruit.Amount, 0);
    EXPECT_EQ(fruit.Capacity, 15);
    EXPECT_EQ(root.plants->Count(), 2);
}

TEST(TreePlant, AGrownTreeRipensAtOnceAndThenOneFruitPerRipeningTime) {
    GrownTree scene;
    Pomvale::TreePlant& tree = scene.tree();
    // The timer has run since planting, but not past 3 s yet: ripening waits for it.
    const int framesPerFruit = static_cast<int>(3.0f / GameFixture::frame);   // 96
    ASSERT_TRUE(scene.game.StepUntil([&] { return tree.Depot()->Amount() == 1; }, framesPerFruit + 2));
    EXPECT_EQ(scene.savedFruit(), 1);
    // These 95 frames fall just short of the 96 one fruit takes, and the 2 after them pass it,
    // which pins the second fruit to its time.
    scene.game.Step(framesPerFruit - 1);
    EXPECT_EQ(tree.Depot()->Amount(), 1);
    scene.game.Step(2);
    EXPECT_EQ(tree.Depot()->Amount(), 2);
    EXPECT_EQ(scene.savedFruit(), 2);
}

TEST(TreePlant, TheHarvestingTutorialRipensAFruitEveryFrame) {
    GrownTree scene;
    Pomvale::TutorialChapter_CollectFruits::IsActive = true;
    scene.game.Step(4);
    // The flag is static and would leak into later tests, so it is cleared before the check. Four
    // frames are 0.125 s, far less than the 3 s a fruit otherwise takes.
    Pomvale::TutorialChapter_CollectFruits::IsActive = false;
    EXPECT_EQ(scene.tree().Depot()->Amount(), 4);
}

TEST(TreePlant, ALockedDepotRipensNothingButTheTimerRuns) {
    GrownTree scene;
    Pomvale::TreePlant& tree = scene.tree();
    tree.Depot()->Lock();
    // 200 frames are 6.25 s, time enough for two fruit, yet the first frame after the unlock gives
    // just one.
    scene.game.Step(200);
    EXPECT_EQ(tree.Depot()->Amount(), 0);
    tree.Depot()->Unlock();
    scene.game.Step();
    EXPECT_EQ(tree.Depot()->Amount(), 1);
}

TEST(TreePlant, SavedFruitHangAgainAfterARestart) {
    GrownTree scene;
    for (int i = 0; i < 4; ++i) scene.tree().CreateFruit();
    ASSERT_EQ(scene.savedFruit(), 4);

    scene.game.Restart();
    scene.game.MakeRoot();
    const Garden reloaded = MakeGarden();
    scene.game.Step();
    Pomvale::TreePlant& tree = reloaded.Tree(0);
    EXPECT_EQ(tree.Depot()->Amount(), 4);
    EXPECT_EQ(tree.Depot()->stack.size(), 4u);
    EXPECT_EQ(Pomvale::SimpleDepotsController::GetData(tree.Entity()).Amount, 4);
    EXPECT_FALSE(tree.Depot()->Locked());
    EXPECT_TRUE(tree.Depot()->collider->enabled());
}

TEST(TreePlant, ASavedFruitCountBeyondTheDepotHangsOnlyWhatFits) {
    GrownTree scene;
    // The largest 32-bit int: the saved count has to be cut to the depot's capacity of 15, without
    // adding to it first.
    Pomvale::SimpleDepotsController::SetAmount(scene.tree().Entity(), 2147483647);
    scene.game.Restart();
    scene.game.MakeRoot();
    const Garden reloaded = MakeGarden();
    scene.game.Step();
    EXPECT_EQ(reloaded.Tree(0).Depot()->Amount(), 15);
}

TEST(TreePlant, ATreeBelowTheTopLevelKeepsItsTemplatesClosedDepot) {
    GameFixture game;
    game.MakeRoot();
    Garden garden = MakeGarden();
    game.Step();
    garden.beds->PlantSeed(InventoryItemType::LemonSeed);
    game.Step();
    garden.Bed(0).Activate();
    game.Restart();
    game.MakeRoot();
    garden = MakeGarden();
    game.Step();
    EXPECT_EQ(garden.Tree(0).Level(), 1);
    EXPECT_TRUE(garden.Tree(0).Depot()->Locked());
    EXPECT_FALSE(garden.Tree(0).Depot()->collider->enabled());
}

TEST(TreePlant, GrowingVibratesHeavily) {
    GrownTree scene;
    // Digging and two fills: three level-ups of 60 ms each on this Android device.
    int heavy = 0;
    for (const auto& call : scene.game.devices.vibration->calls) heavy += call.milliseconds == 60 ? 1 : 0;
    EXPECT_EQ(heavy, 3);
}

TEST(TreePlant, ANewLevelPopsInStretchedAndSettlesAtItsFullSize) {
    GrownTree scene;
    const Engine::GameObject* level = scene.tree().activeGrowLevel.Get();
    // The loop below dereferences the level, so a missing one has to end the test here.
    ASSERT_NE(level, nullptr);
    float tallest = 0.0f;
    for (int frame = 0; frame < 32; ++frame) {   // a second of 1/32 s frames
        scene.game.Step();
        tallest = std::max(tallest, level->transform().localScale().y);
    }
    EXPECT_GT(tallest, 1.15f) << "the pop-in stretches the level up first";
    const Engine::Vector3 settled = level->transform().localScale();
    EXPECT_FLOAT_EQ(settled.x, 1.0f);
    EXPECT_FLOAT_EQ(settled.y, 1.0f) << "then it settles at its full size";
    EXPECT_FLOAT_EQ(settled.z, 1.0f);
}

}  // namespace
}  // namespace GameTests
