/*
 * Tests the garden beds from layout to grown tree: planting, digging, watering, saving and
 * reloading, and the fence and hedges that move back as beds are added. A seed goes into the one
 * empty bed and lays another; digging opens that bed for water, and each full water raises the
 * plant a level until at level 3 the bed closes for good. Many checks compare the view with the
 * saved record behind the same entity, because the two have to agree after a restart. Beds appear
 * in the view when the game is stepped after MakeGarden, so the tests step before touching them.
 */
#include "game/beds/PlantSlot.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/beds/PlantSlotsController.h"
#include "game/beds/PlantSlotsView.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/plants/PlantData.h"
#include "game/plants/PlantsController.h"
#include "game/plants/TreesConfig.h"
#include "kit/depots/SimpleDepot.h"
#include "kit/depots/TransferPair.h"
#include "support/LogCapture.h"
#include "tests/game/GardenScene.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using Engine::Vector3;
using Pomvale::InventoryItemType;
using Pomvale::PlantSlotPhase;

// Reads the stored record behind a bed, whereas bed.Phase() asks the view; comparing the two shows
// that a change was written through. The result is a copy.
Pomvale::PlantSlotData Record(const Pomvale::PlantSlot& bed) {
    return ECSUtils::GetComponentData<Pomvale::PlantSlotData>(bed.Entity());
}

TEST(PlantSlotsView, BedsFollowThePatternAndIndexTwoSkipsAPlace) {
    GameFixture game;
    auto& view = Engine::GameObject::Create("Beds").AddComponent<Pomvale::PlantSlotsView>();
    // The places repeat in threes: middle, then right and left 3 further on, with 6 in z from one
    // middle to the next. From index 2 on a bed takes the place one later, so index 2 lands at {0,
    // 0, 6} where the plain pattern would give {-3, 0, 3}, and index 4 takes place 5, {-3, 0, 9}.
    const std::vector<Vector3> expected = {{0, 0, 0},  {3, 0, 3},  {0, 0, 6},   {3, 0, 9}, {-3, 0, 9},
                                           {0, 0, 12}, {3, 0, 15}, {-3, 0, 15}, {0, 0, 18}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 at = view.GetSlotPosition(static_cast<int>(i));
        EXPECT_EQ(at.x, expected[i].x);
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_EQ(at.z, expected[i].z);
    }
    // A scene value of zDelta 0 lays the beds in one row instead of dividing by zero.
    view.zDelta = 0;
    EXPECT_EQ(view.GetSlotPosition(3).z, 0.0f);
}

TEST(PlantSlotsView, NewGameShowsOneEmptyBedAtTheOrigin) {
    GameFixture game;
    game.MakeRoot();
    const Garden garden = MakeGarden();
    game.Step();
    ASSERT_EQ(garden.beds->slots.size(), 1u);
    Pomvale::PlantSlot& bed = garden.Bed(0);
    EXPECT_EQ(bed.transform().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(bed.Phase(), PlantSlotPhase::Empty);
    EXPECT_EQ(bed.waterDepot->Capacity(), 10);
    // An empty bed takes no water: its depot stays locked until a seed has been planted and dug
    // in.
    EXPECT_TRUE(bed.waterDepot->Locked());
    EXPECT_FALSE(bed.digTarget->activeSelf());
    EXPECT_TRUE(bed.phaseTiles[0]->activeSelf());
    EXPECT_FALSE(bed.drynessIndicator->gameObject().activeSelf());
}

TEST(PlantSlotsView, EachSeedGoesIntoTheNewestBedAndLaysOneNewBed) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    const Garden garden = MakeGarden();
    game.Step();
    garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    // Planted without a step in between, so the second seed relies on the first one having laid
    // its new bed at once.
    garden.beds->PlantSeed(InventoryItemType::LemonSeed);
    game.Step();

    ASSERT_EQ(garden.beds->slots.size(), 3u);
    EXPECT_EQ(root.slots->Count(), 3);
    EXPECT_EQ(garden.Bed(2).transform().localPosition(), (Vector3{0, 0, 6}));
    const std::vector<PlantSlotPhase> phases = {PlantSlotPhase::Inactive, PlantSlotPhase::Inactive,
                                                PlantSlotPhase::Empty};
    for (std::size_t i = 0; i < phases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(garden.Bed(i).Phase(), phases[i]);
        EXPECT_EQ(Record(garden.Bed(i)).phase, phases[i]);
        EXPECT_EQ(garden.Bed(i).digTarget->activeSelf(), phases[i] == PlantSlotPhase::Inactive);
    }
    // Plants are numbered in the order of planting, and the bed still empty keeps -1.
    EXPECT_EQ(Record(garden.Bed(0)).plantId, 0);
    EXPECT_EQ(Record(garden.Bed(1)).plantId, 1);
    EXPECT_EQ(Record(garden.Bed(2)).plantId, -1);
    EXPECT_EQ(garden.Tree(1).Depot()->ResourceType(), HcUtils::ResourceType::Lemon);

    // After a restart the next seed still goes into the single empty bed.
    game.Restart();
    Pomvale::PomvaleRoot& again = game.MakeRoot();
    const Garden reloaded = MakeGarden();
    game.Step();
    ASSERT_EQ(reloaded.beds->slots.size(), 3u);
    reloaded.beds->PlantSeed(InventoryItemType::CherrySeed);
    game.Step();
    EXPECT_EQ(again.slots->Count(), 4);
    EXPECT_EQ(Record(reloaded.Bed(0)).plantId, 0);
    EXPECT_EQ(Record(reloaded.Bed(1)).plantId, 1);
    // The new plant gets id 2, so numbering goes on after the loaded plants and does not begin
    // again at 0.
    EXPECT_EQ(Record(reloaded.Bed(2)).plantId, 2);
    EXPECT_EQ(reloaded.Bed(3).Phase(), PlantSlotPhase::Empty);
}

TEST(PlantSlot, EveryFullWaterGrowsThePlantUntilTheTreeIsGrown) {
    GameFixture game;
    game.MakeRoot();
    const Garden garden = MakeGarden();
    game.Step();
    garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    game.Step();
    Pomvale::PlantSlot& bed = garden.Bed(0);
    Pomvale::TreePlant& tree = garden.Tree(0);
    // Both lambdas read the stored records and not the view, so each growth step is also checked
    // as saved.
    const auto plantLevel = [&] { return ECSUtils::GetComponentData<Pomvale::PlantData>(tree.Entity()).level; };
    const auto savedWater = [&] { return Pomvale::SimpleDepotsController::GetData(bed.Entity()).Amount; };
    EXPECT_EQ(plantLevel(), 0);

    bed.Activate();   // dug
    EXPECT_EQ(bed.Phase(), PlantSlotPhase::Active);
    EXPECT_EQ(Record(bed).phase, PlantSlotPhase::Active);
    // Digging is itself the first growth step, from level 0 to 1, before any water arrives.
    EXPECT_EQ(plantLevel(), 1);
    EXPECT_FALSE(bed.waterDepot->Locked());
    EXPECT_TRUE(bed.drynessIndicator->gameObject().activeSelf());

    bed.waterDepot->Add(HcUtils::ResourceType::Water);
    // A single unit reaches the record at once, without waiting for a full bed or a step.
    EXPECT_EQ(savedWater(), 1);
    FillWater(bed);
    EXPECT_EQ(plantLevel(), 2);
    // A fill that leaves the plant still growing empties the bed for the next round. The last fill
    // below keeps its 10, so a grown bed looks watered and its dryness is 0.
    EXPECT_EQ(bed.waterDepot->Amount(), 0);
    EXPECT_EQ(savedWater(), 0);
    EXPECT_TRUE(tree.Depot()->Locked());

    FillWater(bed);
    EXPECT_EQ(plantLevel(), 3);
    EXPECT_EQ(bed.waterDepot->Amount(), 10);
    EXPECT_EQ(savedWater(), 10);
    EXPECT_TRUE(bed.waterDepot->Locked());
    EXPECT_FALSE(bed.drynessIndicator->gameObject().activeSelf());
    EXPECT_FALSE(bed.waterDepotCollider->enabled());
    EXPECT_FALSE(tree.Depot()->Locked());
    EXPECT_TRUE(tree.Depot()->collider->enabled());
    EXPECT_TRUE(tree.growLevels[3]->activeSelf());
    EXPECT_FALSE(tree.growLevels[2]->activeSelf());

    // A full-grown tree grows no further, whatever water arrives.
    bed.waterDepot->SetAmount(0);
    bed.waterDepot->SetAmount(10);
    EXPECT_EQ(plantLevel(), 3);
}

TEST(PlantSlot, ASavedGrownBedLoadsClosedAndAGrowingOneOpen) {
    GameFixture game;
    game.MakeRoot();
    const Garden garden = MakeGarden();
    game.Step();
    garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    game.Step();
    garden.Bed(0).Activate();
    FillWater(garden.Bed(0));
    FillWater(garden.Bed(0));
    garden.Bed(1).Activate();
    // Four of 10 is no fill, so this bed is saved in the middle of growing, beside the grown one.
    garden.Bed(1).waterDepot->SetAmount(4);

    game.Restart();
    game.MakeRoot();
    const Garden reloaded = MakeGarden();
    game.Step();
    Pomvale::PlantSlot& grown = reloaded.Bed(0);
    EXPECT_EQ(grown.Phase(), PlantSlotPhase::Active);
    EXPECT_FALSE(grown.drynessIndicator->gameObject().activeSelf());
    EXPECT_TRUE(grown.waterDepot->Locked());
    EXPECT_FALSE(grown.waterDepotCollider->enabled());
    EXPECT_EQ(reloaded.Tree(0).Level(), 3);
    Pomvale::PlantSlot& growing = reloaded.Bed(1);
    EXPECT_EQ(reloaded.Tree(1).Level(), 1);
    EXPECT_FALSE(growing.waterDepot->Locked());
    EXPECT_TRUE(growing.drynessIndicator->gameObject().activeSelf());
    EXPECT_EQ(growing.waterDepot->Amount(), 4);
    EXPECT_TRUE(reloaded.Bed(2).waterDepotCollider->enabled());
}

// A new game's garden whose first bed holds an apple seed, dug.
Garden WithADugBed(GameFixture& game) {
    game.MakeRoot();
    Garden garden = MakeGarden();
    game.Step();
    garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    game.Step();
    garden.Bed(0).Activate();
    return garden;
}

TEST(PlantSlot, RestoredWaterIsNoFillEvenWithASmallerTemplateCapacity) {
    GameFixture game;
    Garden garden = WithADugBed(game);
    garden.Bed(0).waterDepot->SetAmount(8);

    game.Restart();
    game.MakeRoot();
    garden = MakeGarden();
    // Changed before the step that lays the beds, so the bed starts with room for 5 while 8 units
    // are restored into it. If that counted as reaching the capacity, the plant would grow on
    // every load; the config's capacity of 10 has to apply in the end.
    garden.beds->slotTemplate->waterDepot->_capacity = 5;
    game.Step();
    EXPECT_EQ(garden.Tree(0).Level(), 1);
    EXPECT_EQ(garden.Bed(0).waterDepot->Amount(), 8);
    EXPECT_EQ(garden.Bed(0).waterDepot->Capacity(), 10);
}

// The watering can as a plain water depot beside the garden: each transfer from it into a bed
// flies its units, and the bed's water lands one unit at a time.
HcUtils::SimpleDepot& MakeCan(int water) {
    Engine::GameObject& object = Engine::GameObject::Create("Can");
    // Type, capacity and amount are set while the can is inactive, so it wakes already filled.
    object.SetActive(false);
    auto& can = object.AddComponent<HcUtils::SimpleDepot>();
    can.type = HcUtils::ResourceType::Water;
    can._capacity = 30;
    can._amount = water;
    object.SetActive(true);
    return can;
}

// Pours from the can into the bed until the transfer has ended, every unit landed.
void Pour(GameFixture& game, HcUtils::SimpleDepot& can, Pomvale::PlantSlot& bed) {
    // Transfer returns null when the bed does not accept water. A fatal assertion leaves this
    // helper only, and the calling test goes on.
    const std::shared_ptr<HcUtils::TransferPair> pair = can.Transfer(*bed.waterDepot, HcUtils::ResourceType::Water);
    ASSERT_NE(pair, nullptr) << "the bed takes no water";
    // The limit of 600 steps turns a transfer that never ends into a failure instead of a hang.
    for (int step = 0; step < 600 && pair->Active(); ++step) game.Step();
    ASSERT_FALSE(pair->Active()) << "the transfer never ended";
}

TEST(PlantSlot, AGrownBedStaysLockedAfterTheTransferThatGrewItAsAfterARestart) {
    GameFixture game;
    const Garden garden = WithADugBed(game);
    Pomvale::PlantSlot& bed = garden.Bed(0);
    // Two fills of 10 leave water in the can, so the refusal after the second one comes from the
    // locked bed and not from an empty can.
    HcUtils::SimpleDepot& can = MakeCan(30);

    Pour(game, can, bed);
    EXPECT_EQ(garden.Tree(0).Level(), 2);
    EXPECT_FALSE(bed.waterDepot->Locked()) << "a growing plant's bed stays open";
    Pour(game, can, bed);
    EXPECT_EQ(garden.Tree(0).Level(), 3);
    // The full bed is locked while the transfer is still running, and the end of a transfer
    // unlocks its depot; the lock has to survive that.
    EXPECT_TRUE(bed.waterDepot->Locked()) << "the transfer's end unlocked the grown bed";
    EXPECT_EQ(can.Transfer(*bed.waterDepot, HcUtils::ResourceType::Water), nullptr);
    // Steps on for a while, to catch an unlock that comes late.
    game.Step(30);
    EXPECT_TRUE(bed.waterDepot->Locked());
    const bool lockedInPlay = bed.waterDepot->Locked();

    game.Restart();
    game.MakeRoot();
    const Garden reloaded = MakeGarden();
    game.Step();
    EXPECT_EQ(reloaded.Bed(0).waterDepot->Locked(), lockedInPlay);
}

TEST(PlantSlot, ALowerWaterCapacityCutsTheWaterBackWithoutGrowth) {
    struct Case {
        const char* name;
        int held;
        int capacity;   // the config's bed water capacity lowered to
        bool restart;   // lowered while the game is closed, else in the running game
        // Water that reaches the new capacity is cut to one below it, since a full bed would count
        // as a fill: 7 or 5 at capacity 5 become 4, and 3 at capacity 1 becomes 0. Water already
        // below it stays, as 3 does at capacity 5.
        int cutTo;
    };
    const Case cases[] = {
        {"more than the new capacity", 7, 5, false, 4},
        {"as much as the new capacity", 5, 5, false, 4},
        {"less than the new capacity", 3, 5, false, 3},
        {"a capacity of 1", 3, 1, false, 0},
        {"saved above the capacity of the next run", 8, 5, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        Garden garden = WithADugBed(game);
        garden.Bed(0).waterDepot->SetAmount(c.held);
        game.Step();
        if (c.restart) {
            game.Restart();
            game.MakeRoot();
            garden = MakeGarden();
        }
        // The bed's water capacity is taken from this config field. In the restart cases it is set
        // after MakeRoot, which brings the new run's config, and before the first step.
        Pomvale::TreesConfig::instance()->Upgrade_BasePrice = c.capacity;
        game.Step();
        Pomvale::PlantSlot& bed = garden.Bed(0);
        EXPECT_EQ(bed.waterDepot->Capacity(), c.capacity);
        EXPECT_EQ(bed.waterDepot->Amount(), c.cutTo);
        EXPECT_EQ(garden.Tree(0).Level(), 1) << "cutting the water back is no fill";
        EXPECT_EQ(Pomvale::SimpleDepotsController::GetData(bed.Entity()).Amount, c.cutTo);
        // The bed can still be filled, and that fill grows the plant.
        bed.waterDepot->Add(HcUtils::ResourceType::Water);
        // The single unit above may already have filled the bed: from 4 at capacity 5, or from 0
        // at capacity 1. Filling again would then grow the plant twice, so the rest is poured only
        // when room is left, as from 3 at capacity 5.
        if (c.cutTo + 1 < c.capacity) FillWater(bed);
        EXPECT_EQ(garden.Tree(0).Level(), 2);
    }
}

TEST(PlantSlot, AGrownBedKeepsItsWaterFullAtALowerCapacity) {
    GameFixture game;
    const Garden garden = WithADugBed(game);
    Pomvale::PlantSlot& bed = garden.Bed(0);
    FillWater(bed);
    FillWater(bed);
    ASSERT_EQ(bed.waterDepot->Amount(), 10);
    Pomvale::TreesConfig::instance()->Upgrade_BasePrice = 4;
    game.Step();
    // A growing bed would be cut to 3 here; a grown one is kept full at 4, because its plant can
    // grow no further and no fill has to be avoided.
    EXPECT_EQ(bed.waterDepot->Amount(), 4);
    EXPECT_TRUE(bed.waterDepot->Locked());
    EXPECT_EQ(garden.Tree(0).Level(), 3);
}

TEST(DrynessIndicator, TellsTheAnimatorHowDryTheBedIs) {
    GameFixture game;
    game.MakeRoot();
    const Garden garden = MakeGarden();
    game.Step();
    garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    game.Step();
    Pomvale::PlantSlot& bed = garden.Bed(0);
    bed.Activate();
    game.Step();
    const Engine::Animator& animator = *bed.drynessIndicator->animator;
    EXPECT_EQ(animator.GetFloat("Value"), 1.0f);
    bed.waterDepot->SetAmount(7);
    game.Step();
    // The value is the missing share of the water: 7 of 10 leaves 0.3, and an empty bed gives 1.
    EXPECT_FLOAT_EQ(animator.GetFloat("Value"), 0.3f);
}

TEST(Fence, StandsBehindTheFarthestBed) {
    GameFixture game;
    game.MakeRoot();
    const Garden garden = MakeGarden();
    Engine::GameObject& object = Engine::GameObject::Create("Fence");
    object.SetActive(false);
    object.transform().SetPosition({5, 1, 0});
    auto& fence = object.AddComponent<Pomvale::Fence>();
    fence.plantSlots = garden.beds;
    object.SetActive(true);
    game.Step();
    for (int i = 0; i < 4; ++i) garden.beds->PlantSeed(InventoryItemType::AppleSeed);
    // Four seeds make five beds, the last at z 9, and the fence stands 8 behind it at 17 with its
    // own x and y kept. It moves as the seed is planted, for no step comes in between.
    EXPECT_EQ(object.transform().position(), (Vector3{5, 1, 9 + 8}));
}

// A fence at the garden's start, following the beds, made inactive first so that it is wired before
// it wakes.
Pomvale::Fence& MakeFence(const Garden& garden) {
    Engine::GameObject& object = Engine::GameObject::Create("Fence");
    object.SetActive(false);
    auto& fence = object.AddComponent<Pomvale::Fence>();
    fence.plantSlots = garden.beds;
    object.SetActive(true);
    return fence;
}

// A hedge-like piece from z -8.45 to 34 (a unit cube scaled), with what the case gives it.
Engine::GameObject& MakePiece(const char* name, bool drawn, bool solid) {
    Engine::GameObject& piece = Engine::GameObject::Create(name);
    // Handed back inactive, so that the caller can add and wire a FenceReach before the piece
    // wakes.
    piece.SetActive(false);
    piece.transform().SetPosition({-7.5f, 0.45f, 12.775f});
    piece.transform().SetLocalScale({0.9f, 0.9f, 42.45f});
    if (drawn) piece.AddComponent<Engine::MeshRenderer>();
    if (solid) piece.AddComponent<Engine::BoxCollider>();
    return piece;
}

// Faults caught: the ground and the hedges kept the length the scene gave them, so from the 13th
// bed on the fence stood past their ends. The piece's near end stays, its far end (and with it
// its collider) keeps beyond past the fence as beds move the fence back, whether the piece is
// measured by its renderer or only by its collider.
TEST(FenceReach, KeepsItsNearEndAndReachesPastTheFenceAsTheBedsMoveIt) {
    const struct {
        const char* name;
        bool drawn;
    } cases[] = {{"drawn and solid", true}, {"only solid", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        game.MakeRoot();
        const Garden garden = MakeGarden();
        Pomvale::Fence& fence = MakeFence(garden);
        Engine::GameObject& piece = MakePiece("Hedge", c.drawn, true);
        auto& reach = piece.AddComponent<Pomvale::FenceReach>();
        reach.fence = &fence;
        // With one bed the fence stands at 8, and 8 + 26 = 34 is just where the piece already
        // ends, so the first round must leave its length alone.
        reach.beyond = 26.0f;
        piece.SetActive(true);
        game.Step();
        const Engine::BoxCollider& solid = *piece.GetComponent<Engine::BoxCollider>();
        // The same garden grows from round to round. The 13th bed lies at z 27, which puts the
        // fence at 35, past the piece's first end at 34, and the far end at 61; with 40 beds the
        // fence is at 89 and the end at 115.
        for (const int beds : {1, 13, 40}) {
            SCOPED_TRACE(testing::Message() << beds << " beds");
            // Ends because PlantSeed adds its new bed to slots at once; no step is run inside the
            // loop.
            while (static_cast<int>(garden.beds->slots.size()) < beds)
                garden.beds->PlantSeed(InventoryItemType::AppleSeed);
            const float fenceAt = fence.transform().position().z;
            ASSERT_FLOAT_EQ(fenceAt, garden.beds->slots.back()->transform().position().z + 8.0f);
            EXPECT_NEAR(solid.bounds().min().z, -8.45f, 1e-3f);
            EXPECT_NEAR(solid.bounds().max().z, fenceAt + 26.0f, 1e-3f);
            if (c.drawn) {
                EXPECT_NEAR(piece.GetComponent<Engine::MeshRenderer>()->bounds().max().z, fenceAt + 26.0f, 1e-3f);
            }
            // Stretching must act along z alone: the centre and half width in x stay those of the
            // 0.9 wide piece.
            EXPECT_NEAR(solid.bounds().center.x, -7.5f, 1e-4f);
            EXPECT_NEAR(solid.bounds().extents.x, 0.45f, 1e-4f);
        }
    }
}

// Faults caught: a piece set up without its fence, or with nothing that tells its length, failed
// without a word (or was stretched from a length of nothing). Each says what it lacks and keeps the
// size the scene gave it.
TEST(FenceReach, APieceWithoutItsFenceOrALengthSaysSoAndStaysAsItIs) {
    const struct {
        const char* name;
        bool fenced;
        bool solid;
        const char* error;
    } cases[] = {{"no fence", false, true, "'Hedge' has no fence to reach"},
                 {"nothing to measure", true, false, "'Hedge' has neither a renderer nor a collider to measure"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Listens from before the fixture is made, so that what the piece reports on waking is not
        // missed.
        TestSupport::LogCapture log;
        GameFixture game;
        game.MakeRoot();
        const Garden garden = MakeGarden();
        Pomvale::Fence& fence = MakeFence(garden);
        Engine::GameObject& piece = MakePiece("Hedge", false, c.solid);
        auto& reach = piece.AddComponent<Pomvale::FenceReach>();
        if (c.fenced) reach.fence = &fence;
        reach.beyond = 26.0f;
        piece.SetActive(true);
        game.Step();
        // Thirteen seeds make 14 beds and put the fence at 35, beyond the piece's end at 34. A
        // piece that still followed the fence would therefore have changed its size.
        for (int i = 0; i < 13; ++i) garden.beds->PlantSeed(InventoryItemType::AppleSeed);
        game.Step();
        EXPECT_TRUE(log.Contains(c.error)) << testing::PrintToString(log.Errors());
        // Compared exactly and not within a tolerance, because the transform must not be written
        // at all.
        EXPECT_EQ(piece.transform().localScale(), (Vector3{0.9f, 0.9f, 42.45f}));
        EXPECT_EQ(piece.transform().position(), (Vector3{-7.5f, 0.45f, 12.775f}));
    }
}

}  // namespace
}  // namespace GameTests
