#include "game/player/PlayerCharacter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Runtime.h"
#include "game/beds/PlantSlot.h"
#include "game/depots/CoinsTargetDepot.h"
#include "game/depots/ScalesDepot.h"
#include "game/depots/ScalesIncome.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerCharacterData.h"
#include "game/player/PlayerConfig.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/FruitResource.h"
#include "support/LogCapture.h"
#include "tests/game/depots/ScalesScene.h"
#include "tests/game/player/PlayerScene.h"

namespace GameTests {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using HcUtils::ResourceType;
using Pomvale::Area;

constexpr float oneFrame = GameFixture::frame;

float Now() { return Engine::Time::time(); }

int ActiveUnits() {
    int count = 0;
    for (const HcUtils::BaseResource* unit : Engine::Runtime::Current().FindObjectsOfType<HcUtils::BaseResource>()) {
        if (unit->Depot() != nullptr) ++count;
    }
    return count;
}

// --- The depot scan ---

TEST(PlayerCharacter, TheScanWatersTheNearestBedOnly) {
    struct Case {
        const char* name;
        Vector3 a, b;
        bool aWatered;   // else b
    };
    const Case cases[] = {
        {"a nearer", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.5f}, true},
        {"b nearer", {0.0f, 0.0f, 1.8f}, {-1.2f, 0.0f, 0.0f}, false},
        {"a out of reach", {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.9f}, false},
        {"a tie goes to the one found first", {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerScene scene(Unlocked(true, false, 30));
        HcUtils::PlantWaterDepot& a = scene.BedWater(c.a, 0, 10, "A");
        HcUtils::PlantWaterDepot& b = scene.BedWater(c.b, 0, 10, "B");
        ASSERT_TRUE(
            scene.StepUntil([&] { return scene.can->Amount() == 20 && ActiveUnits() == 0 && !scene.can->Locked(); }));
        EXPECT_EQ(a.Amount(), c.aWatered ? 10 : 0);
        EXPECT_EQ(b.Amount(), c.aWatered ? 0 : 10);
        // The watered bed is full now; a full nearest bed is not passed over for the other.
        scene.StepSeconds(1.0f);
        EXPECT_EQ(scene.can->Amount(), 20);
    }
}

TEST(PlayerCharacter, ATreeIsHarvestedOnlyWhileTheBasketIsShown) {
    struct Case {
        bool basketUnlocked;
        int inBasket;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 5}}) {
        SCOPED_TRACE(testing::Message() << "basket unlocked " << c.basketUnlocked);
        PlayerScene scene(Unlocked(true, c.basketUnlocked, 30));
        HcUtils::TreeDepot& tree = scene.Tree({0.0f, 0.0f, 0.8f}, 5);
        HcUtils::PlantWaterDepot& bed = scene.BedWater({1.5f, 0.0f, 0.0f}, 0, 10);
        EXPECT_EQ(scene.basket->gameObject().activeSelf(), c.basketUnlocked);
        scene.StepSeconds(3.0f);
        EXPECT_EQ(scene.basket->Amount(), c.inBasket);
        EXPECT_EQ(tree.Amount(), 5 - c.inBasket);
        // The tree is the nearest: the bed farther away is never watered in its place.
        EXPECT_EQ(bed.Amount(), 0);
        EXPECT_FALSE(tree.Locked());
        EXPECT_EQ(scene.basket->Locked(), !c.basketUnlocked);
    }
}

// While the can pours into bed A, a depot that comes nearer changes nothing when the running
// transfer involves the depot the new one would use (the can for a bed, the basket for the scales);
// any other depot interrupts it, and the new transfer starts once the interrupted one has ended.
TEST(PlayerCharacter, ARunningTransferIsNotRedirected) {
    struct Case {
        const char* name;
        bool treeComesNear;   // else a second bed
    };
    for (const Case& c : {Case{"bed B comes nearer", false}, Case{"a tree comes nearer", true}}) {
        SCOPED_TRACE(c.name);
        PlayerScene scene(Unlocked(true, true, 30));
        HcUtils::PlantWaterDepot& a = scene.BedWater({1.0f, 0.0f, 0.0f}, 0, 10, "A");
        HcUtils::PlantWaterDepot& b = scene.BedWater({6.0f, 0.0f, 0.0f}, 0, 10, "B");
        HcUtils::TreeDepot& tree = scene.Tree({0.0f, 0.0f, 6.0f}, 5);
        ASSERT_TRUE(scene.StepUntil([&] { return scene.can->Amount() <= 27; }));
        const std::shared_ptr<HcUtils::TransferPair> watering = scene.character->depotScan.transPair;
        if (c.treeComesNear) {
            tree.transform().SetPosition({-0.5f, 0.0f, 0.0f});
        } else {
            b.transform().SetPosition({0.0f, 0.0f, -0.5f});
        }
        ASSERT_TRUE(scene.StepUntil([&] { return !watering->Active(); }));
        if (c.treeComesNear) {
            // No water is lost: what left the can is in bed A.
            EXPECT_EQ(a.Amount() + scene.can->Amount(), 30);
            EXPECT_TRUE(watering->Interrupted());
            EXPECT_LT(a.Amount(), 10);
            EXPECT_TRUE(scene.StepUntil([&] { return scene.basket->Amount() == 5; }));
        } else {
            EXPECT_FALSE(watering->Interrupted());
            EXPECT_EQ(a.Amount(), 10);
            EXPECT_EQ(b.Amount(), 0);
            EXPECT_TRUE(scene.StepUntil([&] { return b.Amount() == 10; }));
            // No water is lost: what left the can is in the two beds.
            EXPECT_EQ(a.Amount() + b.Amount() + scene.can->Amount(), 30);
        }
    }
}

TEST(PlayerCharacter, WalkingFromATreeToTheScalesLetsTheBasketFillFirst) {
    PlayerScene scene(Unlocked(false, true));
    UseScalesTemplates(scene.game);
    HcUtils::TreeDepot& tree = scene.Tree({0.8f, 0.0f, 0.0f}, 10);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.basket->Amount() >= 2; }));
    const std::shared_ptr<HcUtils::TransferPair> harvest = scene.character->depotScan.transPair;
    Engine::GameObject& scales = FromTemplate("Scales", {0.0f, 0.0f, 0.0f});
    auto* pan = scales.GetComponentInChildren<Pomvale::ScalesDepot>();
    ASSERT_TRUE(scene.StepUntil([&] { return !harvest->Active(); }));
    EXPECT_FALSE(harvest->Interrupted());
    EXPECT_EQ(tree.Amount(), 0);
    EXPECT_EQ(pan->Amount(), 0);
    EXPECT_TRUE(scene.StepUntil([&] { return pan->Amount() > 0; }));
}

// Faults caught: a sale stopped half way, leaving fruit in the basket with nothing to tell why:
// a bed or a tree nearer than the scales took the scan (beside the scales the sale never started,
// or it stopped when the gardener stepped nearer the bed), and walking on out of the scales' reach
// interrupted it. A basket brought within reach of the scales goes onto them whole, whatever is
// nearer, whenever it came near and wherever he goes meanwhile; a tree's fruit follows it.
TEST(PlayerCharacter, ABasketBroughtToTheScalesGoesOntoThemWhole) {
    enum class Other { None, Bed, Tree };
    struct Case {
        const char* name;
        Other other;
        bool nearFirst;        // nearer than the scales from the start, else coming near in the sale
        bool scalesLeaveReach;  // he walks out of the scales' reach once the sale runs
    };
    const Case cases[] = {
        {"a bed nearer from the start", Other::Bed, true, false},
        {"a tree nearer from the start", Other::Tree, true, false},
        {"a bed coming nearer during the sale", Other::Bed, false, false},
        {"a tree coming nearer during the sale", Other::Tree, false, false},
        {"out of the scales' reach during the sale", Other::None, false, true},
        {"out of the scales' reach and onto a bed during the sale", Other::Bed, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene has no price effect and no coin target: the sale's prices and pay are logged.
        const TestSupport::LogCapture log;
        PlayerScene scene(Unlocked(true, true, 30));
        UseScalesTemplates(scene.game);
        for (int i = 0; i < 12; ++i) scene.basket->Add(ResourceType::Apple);
        // Where he stands once out of the scales' reach, and what is near him there.
        const Vector3 walkedOn{-6.0f, 0.0f, 0.0f};
        const Vector3 near = Vector3{0.4f, 0.0f, 0.0f} + (c.scalesLeaveReach ? walkedOn : Vector3{});
        const Vector3 away{0.0f, 0.0f, 30.0f};
        HcUtils::TreeDepot* tree = c.other == Other::Tree ? &scene.Tree(c.nearFirst ? near : away, 5) : nullptr;
        HcUtils::PlantWaterDepot* bed =
            c.other == Other::Bed ? &scene.BedWater(c.nearFirst ? near : away, 0, 10) : nullptr;
        auto* pan = FromTemplate("Scales", {1.6f, 0.0f, 0.0f}).GetComponentInChildren<Pomvale::ScalesDepot>();
        int landed = 0;
        pan->FruitAdded.AddListener([&landed](HcUtils::FruitResource& /*fruit*/) { ++landed; });
        if (!c.nearFirst) {
            ASSERT_TRUE(scene.StepUntil([&] { return landed >= 3; }));
            if (c.scalesLeaveReach) scene.character->transform().SetPosition(walkedOn);
            if (tree != nullptr) tree->transform().SetPosition(near);
            if (bed != nullptr) bed->transform().SetPosition(near);
        }
        const int sold = 12 + (tree != nullptr ? 5 : 0);
        EXPECT_TRUE(scene.StepUntil([&] { return landed == sold; }, 600))
            << landed << " landed on the pan, " << scene.basket->Amount() << " left in the basket";
        EXPECT_TRUE(scene.basket->IsEmpty());
        if (tree != nullptr) {
            EXPECT_EQ(tree->Amount(), 0) << "the tree's fruit never followed";
        }
        if (bed != nullptr) {
            EXPECT_TRUE(scene.StepUntil([&] { return bed->IsFull(); })) << "the bed is watered once the basket is sold";
        }
    }
}

// An empty scan interrupts the running transfer once; nothing of that interrupt is left over for
// the next transfer, which moves its whole count.
TEST(PlayerCharacter, AnEmptyScanInterruptsTheRunningTransferOnce) {
    PlayerScene scene(Unlocked(true, false, 30));
    HcUtils::PlantWaterDepot& bed = scene.BedWater({1.0f, 0.0f, 0.0f}, 0, 10);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.can->Amount() <= 28; }));
    const std::shared_ptr<HcUtils::TransferPair> first = scene.character->depotScan.transPair;
    bed.transform().SetPosition({10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(scene.StepUntil([&] { return first->Interrupted(); }, 8));
    ASSERT_TRUE(scene.StepUntil([&] { return !first->Active(); }));
    const int given = bed.Amount();
    EXPECT_EQ(given + scene.can->Amount(), 30);
    scene.StepSeconds(1.0f);   // ten more empty scans
    bed.transform().SetPosition({1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(scene.StepUntil([&] { return scene.character->depotScan.transPair != first; }, 8));
    ASSERT_NE(scene.character->depotScan.transPair, nullptr);
    EXPECT_FALSE(scene.character->depotScan.transPair->Interrupted());
    EXPECT_TRUE(scene.StepUntil([&] { return bed.Amount() == 10 && !bed.Locked(); }));
    EXPECT_EQ(scene.can->Amount(), 20);
}

// --- Digging ---

TEST(PlayerCharacter, DiggingTakesControlFor2_5SecondsAndBringsTheBasketBackAfter2OnlyWhenUnlocked) {
    struct Case {
        bool basketUnlocked;
        bool bedGone;   // the bed is taken away while it is dug
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "basket unlocked " << c.basketUnlocked << " bed gone " << c.bedGone);
        TestSupport::LogCapture log;
        GardenPlayer world(Unlocked(true, c.basketUnlocked), {0.5f, 0.0f, 3.0f});
        PlayerScene& scene = world.scene;
        Pomvale::PlantSlot& bed = world.Plant();
        int digs = 0;
        scene.character->Digged.AddListener([&digs] { ++digs; });
        // Walking up to the bed touches its dig target.
        scene.Press();
        scene.Drag({0.0f, 100.0f});
        ASSERT_TRUE(scene.StepUntil([&] { return !scene.HasControl(); }));
        const float touched = Now();
        scene.Release();
        EXPECT_FALSE(bed.digTarget->activeSelf());
        EXPECT_EQ(scene.animator->TriggerCount("Dig"), 1);
        EXPECT_FALSE(scene.basket->gameObject().activeSelf());
        EXPECT_TRUE(scene.basket->Locked());
        ASSERT_EQ(scene.effects->dustEffect.list.size(), 1u);
        EXPECT_EQ(scene.effects->dustEffect.list[0]->transform().position(),
                  bed.transform().position() + Vector3(0.0f, 0.1f, 0.0f));
        Vector3 towards = bed.transform().position() - scene.Position();
        towards.y = 0.0f;
        EXPECT_NEAR(Vector3::Angle(scene.character->transform().forward(), towards), 0.0f, 0.1f);
        const Vector3 standing = scene.Position();
        if (c.bedGone) Engine::Runtime::Current().Destroy(&bed.gameObject());

        ASSERT_TRUE(scene.StepUntil([&] { return digs > 0 || Now() - touched > 2.0f + 2.0f * oneFrame; }));
        EXPECT_NEAR(Now() - touched, 2.0f, 1.5f * oneFrame);
        EXPECT_EQ(digs, 1);
        if (!c.bedGone) {
            EXPECT_EQ(bed.Phase(), Pomvale::PlantSlotPhase::Active);
            EXPECT_EQ(bed.Plant()->Level(), 1);
        }
        // The finger was lifted while control was off, so only the dig's end shows Idle.
        EXPECT_EQ(scene.animator->TriggerCount("Idle"), 1);
        EXPECT_EQ(scene.basket->gameObject().activeSelf(), c.basketUnlocked);
        EXPECT_EQ(scene.basket->Locked(), !c.basketUnlocked);
        EXPECT_FALSE(scene.HasControl());

        ASSERT_TRUE(scene.StepUntil([&] { return scene.HasControl(); }));
        EXPECT_NEAR(Now() - touched, 2.5f, 1.5f * oneFrame);
        EXPECT_EQ(scene.Position(), standing);   // the released joystick moved nothing meanwhile
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

// --- The well ---

TEST(PlayerCharacter, ClimbsIntoTheWellFillsTheCanAndClimbsOut) {
    TestSupport::LogCapture log;
    PlayerScene scene(Unlocked(true, true));
    WellSetup& well = scene.Well();
    int filled = 0;
    scene.character->FilledCan.AddListener([&filled] { ++filled; });

    // In: control goes from the touch of the opening until the climb is done, 1 s later.
    scene.Press();
    scene.Drag({0.0f, 100.0f});
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.HasControl(); }));
    const float touched = Now();
    scene.Release();
    EXPECT_EQ(scene.character->activeArea, Area::None);
    EXPECT_EQ(scene.animator->TriggerCount("StartClimbing"), 1);
    EXPECT_TRUE(scene.animator->GetBool("isClimbing"));
    EXPECT_EQ(scene.animator->GetFloat("ClimbSpeed"), 0.5f);
    EXPECT_FALSE(scene.basket->gameObject().activeSelf());
    EXPECT_TRUE(scene.can->gameObject().activeSelf());
    ASSERT_TRUE(scene.StepUntil([&] { return Now() - touched >= 0.3f; }));
    EXPECT_EQ(scene.Position(), well.middle);
    ASSERT_TRUE(scene.StepUntil([&] { return log.Contains("Enter Well"); }));
    EXPECT_NEAR(Now() - touched, 1.0f, 2.5f * oneFrame);
    EXPECT_EQ(scene.Position(), well.entrance);
    EXPECT_LT(Engine::Quaternion::Angle(scene.character->transform().rotation(),
                                        well.well->entranceTransform->rotation()),
              0.5f);
    EXPECT_EQ(scene.character->activeArea, Area::Well);
    EXPECT_EQ(scene.character->activeMover.Get(), scene.climber);
    EXPECT_FALSE(scene.walker->enabled());
    EXPECT_TRUE(scene.HasControl());
    EXPECT_EQ(scene.animator->GetFloat("ClimbSpeed"), 0.0f);

    // Down to the water: touching it fills the can.
    scene.Press();
    scene.Drag({0.0f, -100.0f});
    ASSERT_TRUE(scene.StepUntil([&] { return scene.can->IsFull(); }, 200));
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(scene.can->Amount(), 30);

    // Up again: touching the opening from inside climbs out, in 1 s.
    scene.Drag({0.0f, 100.0f});
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.HasControl(); }));
    const float leaving = Now();
    EXPECT_EQ(scene.animator->TriggerCount("EndClimbing"), 1);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.HasControl(); }));
    EXPECT_NEAR(Now() - leaving, 1.0f, 2.5f * oneFrame);
    EXPECT_EQ(scene.Position(), well.exit);
    EXPECT_EQ(scene.character->activeArea, Area::Garden);
    EXPECT_EQ(scene.character->activeMover.Get(), scene.walker);
    EXPECT_FALSE(scene.animator->GetBool("isClimbing"));
    EXPECT_TRUE(scene.basket->gameObject().activeSelf());
    EXPECT_FALSE(scene.basket->Locked());
    const std::vector<std::string> infos = log.Infos();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Enter Well"), 1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(PlayerCharacter, TouchingTheWellWhileClimbingChangesNothing) {
    TestSupport::LogCapture log;
    PlayerScene scene;
    WellSetup& well = scene.Well();
    scene.character->EnterWell(*well.well);
    scene.StepSeconds(0.5f);
    scene.character->OnTriggerEnter(*well.opening);
    EXPECT_EQ(scene.character->activeArea, Area::None);
    scene.StepSeconds(0.6f);
    EXPECT_EQ(scene.character->activeArea, Area::Well);
    EXPECT_EQ(scene.Position(), well.entrance);
    scene.character->LeaveWell(*well.well);
    scene.StepSeconds(0.5f);
    scene.character->OnTriggerEnter(*well.opening);
    scene.StepSeconds(0.6f);
    EXPECT_EQ(scene.character->activeArea, Area::Garden);
    EXPECT_EQ(scene.Position(), well.exit);
    EXPECT_EQ(scene.animator->TriggerCount("StartClimbing"), 1);
    EXPECT_EQ(scene.animator->TriggerCount("EndClimbing"), 1);
}

// Faults caught: only the well's trigger looked at the area, so asking the character to enter the
// well twice, or while a climb ran, or from inside it, started a second climb over the first: "Enter
// Well" twice, and a climb out overtaken by a climb in ended with him in the garden's area inside
// the well, where the garden mover walks him about under the ground with no way out. Every ask
// comes at a time after the first climb began; whatever was asked, one climb in and one climb out
// run, each to its end, and afterwards he climbs in and out again as usual.
TEST(PlayerCharacter, TheWellIsEnteredOnceAndLeftOnceWhateverAsksForItMeanwhile) {
    enum class Ask { Enter, Leave };
    struct Timed {
        float at;   // seconds of game time after the start
        Ask ask;
    };
    struct Case {
        const char* name;
        std::vector<Timed> asks;
        int climbsIn;
        int climbsOut;
        Area area;   // once every climb has ended
    };
    const Case cases[] = {
        {"entered twice at once", {{0.0f, Ask::Enter}, {0.0f, Ask::Enter}}, 1, 0, Area::Well},
        {"entered again during the climb in", {{0.0f, Ask::Enter}, {0.5f, Ask::Enter}}, 1, 0, Area::Well},
        {"entered again inside", {{0.0f, Ask::Enter}, {1.2f, Ask::Enter}}, 1, 0, Area::Well},
        {"left during the climb in", {{0.0f, Ask::Enter}, {0.5f, Ask::Leave}}, 1, 0, Area::Well},
        {"entered during the climb out",
         {{0.0f, Ask::Enter}, {1.2f, Ask::Leave}, {1.7f, Ask::Enter}},
         1,
         1,
         Area::Garden},
        {"left twice at once", {{0.0f, Ask::Enter}, {1.2f, Ask::Leave}, {1.2f, Ask::Leave}}, 1, 1, Area::Garden},
        {"left again during the climb out",
         {{0.0f, Ask::Enter}, {1.2f, Ask::Leave}, {1.7f, Ask::Leave}},
         1,
         1,
         Area::Garden},
        {"left from the garden", {{0.0f, Ask::Leave}}, 0, 0, Area::Garden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        PlayerScene scene;
        WellSetup& well = scene.Well();
        const auto ask = [&scene, &well](Ask what) {
            if (what == Ask::Enter) {
                scene.character->EnterWell(*well.well);
            } else {
                scene.character->LeaveWell(*well.well);
            }
        };
        const float start = Now();
        for (const Timed& timed : c.asks) {
            ASSERT_TRUE(scene.StepUntil([&] { return Now() - start >= timed.at - 0.5f * oneFrame; }));
            ask(timed.ask);
        }
        scene.StepSeconds(1.5f);
        const std::vector<std::string> infos = log.Infos();
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "Enter Well"), c.climbsIn);
        EXPECT_EQ(scene.animator->TriggerCount("StartClimbing"), c.climbsIn);
        EXPECT_EQ(scene.animator->TriggerCount("EndClimbing"), c.climbsOut);
        EXPECT_EQ(scene.character->activeArea, c.area);
        EXPECT_TRUE(scene.HasControl());
        if (c.area == Area::Well) {
            EXPECT_EQ(scene.Position(), well.entrance);
            EXPECT_EQ(scene.character->activeMover.Get(), scene.climber);
        } else if (c.climbsOut > 0) {
            EXPECT_EQ(scene.Position(), well.exit);
            EXPECT_EQ(scene.character->activeMover.Get(), scene.walker);
        }

        // In and out again, as a player does.
        if (c.area == Area::Garden) {
            ask(Ask::Enter);
            scene.StepSeconds(1.5f);
            ASSERT_EQ(scene.character->activeArea, Area::Well);
        }
        ask(Ask::Leave);
        scene.StepSeconds(1.5f);
        EXPECT_EQ(scene.character->activeArea, Area::Garden);
        EXPECT_EQ(scene.Position(), well.exit);
        EXPECT_TRUE(scene.HasControl());
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

// --- Hiding the basket in the middle of a transfer ---

// Digging and climbing into the well hide the basket. The transfer it takes part in stops firing
// and ends with its fired fruit landed: what left the basket is paid out, what left the tree is in
// the basket, no depot stays locked but the hidden basket.
TEST(PlayerCharacter, HidingTheBasketMidTransferEndsItCleanly) {
    struct Case {
        const char* name;
        bool toScales;   // else from a tree
        bool intoWell;   // else digging
    };
    for (const Case& c :
         {Case{"digging: basket to scales", true, false}, Case{"digging: tree to basket", false, false},
          Case{"into the well: basket to scales", true, true}, Case{"into the well: tree to basket", false, true}}) {
        SCOPED_TRACE(c.name);
        GardenPlayer world;
        PlayerScene& scene = world.scene;
        Pomvale::PlantSlot& bed = world.Plant();
        WellSetup* well = c.intoWell ? &scene.Well() : nullptr;
        UseScalesTemplates(scene.game);
        // Shown and unlocked for this run only (the flag is missing), so the dig leaves it hidden.
        scene.character->ShowBasket(true);
        Pomvale::ScalesDepot* pan = nullptr;
        HcUtils::TreeDepot* tree = nullptr;
        if (c.toScales) {
            for (int i = 0; i < 10; ++i) scene.basket->Add(ResourceType::Apple);
            pan = FromTemplate("Scales", {1.0f, 0.0f, 0.0f}).GetComponentInChildren<Pomvale::ScalesDepot>();
            FromTemplate("CoinsTarget", {0.0f, 3.0f, -2.0f});
        } else {
            tree = &scene.Tree({1.0f, 0.0f, 0.0f}, 10);
        }
        ASSERT_TRUE(
            scene.StepUntil([&] { return c.toScales ? scene.basket->Amount() <= 7 : scene.basket->Amount() >= 3; }));
        if (well != nullptr) {
            scene.character->OnTriggerEnter(*well->opening);
        } else {
            scene.character->OnTriggerEnter(world.DigTarget(0));
        }
        ASSERT_TRUE(scene.StepUntil([&] { return !scene.basket->gameObject().activeSelf(); }));
        EXPECT_TRUE(scene.basket->Locked());
        ASSERT_TRUE(scene.StepUntil(
            [&] {
                return ActiveUnits() == 0 && (tree == nullptr || !tree->Locked()) &&
                       (pan == nullptr || (pan->fruits.empty() && !pan->Locked()));
            },
            600));
        if (well == nullptr) {
            EXPECT_FALSE(scene.HasControl());   // settled while the bed is still dug
        }
        EXPECT_TRUE(scene.basket->Locked());
        if (c.toScales) {
            const int sold = 10 - scene.basket->Amount();
            EXPECT_GT(sold, 2);
            EXPECT_LT(sold, 10);
            EXPECT_TRUE(scene.StepUntil([&] { return scene.root->money->amount() == 10 + sold; }));
            EXPECT_EQ(pan->Amount(), 0);
        } else {
            EXPECT_GT(tree->Amount(), 0);
            EXPECT_EQ(tree->Amount() + scene.basket->Amount(), 10);
            EXPECT_EQ(static_cast<int>(scene.basket->stack.size()), scene.basket->Amount());
        }
        ASSERT_TRUE(scene.StepUntil([&] { return scene.HasControl(); }));
        if (well != nullptr) {
            EXPECT_EQ(scene.character->activeArea, Area::Well);
        } else {
            EXPECT_EQ(bed.Phase(), Pomvale::PlantSlotPhase::Active);
        }
        EXPECT_FALSE(scene.basket->gameObject().activeSelf());
        EXPECT_TRUE(scene.basket->Locked());
    }
}

// --- The basket kept over a restart ---

// The fruit the basket holds on the player record, the bottom one first.
std::vector<ResourceType> Saved(PlayerScene& scene) { return scene.root->character->SavedBasket(); }

TEST(PlayerCharacter, EveryChangeOfTheBasketIsWrittenToThePlayerRecord) {
    PlayerScene scene(Unlocked(false, true));
    scene.Tree({1.0f, 0.0f, 0.0f}, 3);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.basket->Amount() == 3 && ActiveUnits() == 0; }));
    EXPECT_EQ(Saved(scene), std::vector<ResourceType>(3, ResourceType::Apple)) << "fruit landed from a tree";
    scene.basket->Add(ResourceType::Cherry);
    EXPECT_EQ(Saved(scene), (std::vector<ResourceType>{ResourceType::Apple, ResourceType::Apple, ResourceType::Apple,
                                                       ResourceType::Cherry}))
        << "a fruit added, written once it lies in the basket";
    static_cast<void>(scene.basket->Spend());
    EXPECT_EQ(Saved(scene), std::vector<ResourceType>(3, ResourceType::Apple)) << "the top fruit spent";
    auto* top = dynamic_cast<HcUtils::BaseResource*>(scene.basket->GetNextResource());
    ASSERT_NE(top, nullptr);
    Engine::Runtime::Current().Destroy(&top->gameObject());
    scene.Step(2);
    EXPECT_EQ(Saved(scene), std::vector<ResourceType>(2, ResourceType::Apple))
        << "a shown fruit destroyed from outside";
}

// What the record holds at the quit is in the basket at the next start, laid as the basket lays
// fruit, without a Filled or a fruit in flight; what cannot go back in is named in the log.
TEST(PlayerCharacter, TheSavedBasketIsLaidBackAtStart) {
    using enum ResourceType;
    struct Case {
        const char* name;
        std::vector<ResourceType> saved;   // empty: the record has no basket buffer (an older save)
        std::vector<ResourceType> laid;
        const char* error;                 // nullptr: none
    };
    const Case cases[] = {
        {"kinds kept in order", {Lemon, Cherry, Apple}, {Lemon, Cherry, Apple}, nullptr},
        {"a full basket", {Apple, Apple, Apple, Apple}, {Apple, Apple, Apple, Apple}, nullptr},
        {"more than the basket holds",
         {Apple, Lemon, Apple, Apple, Cherry},
         {Apple, Lemon, Apple, Apple},
         "the saved basket holds 5 fruit but has room for 4; the rest is left out"},
        {"kinds that are no fruit", {Water, Apple, Coin, Default}, {Apple}, "holds 3 things that are no fruit"},
        {"an older save", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        PlayerSetup setup = Unlocked(false, true);
        setup.beforeRoot = [] { Pomvale::PlayerConfig::instance()->FruitsBasketVolume = 4; };
        PlayerScene scene(setup);
        scene.Step();
        const Engine::Entity record = scene.root->character->Entity();
        if (c.saved.empty()) {
            ASSERT_TRUE(HalvernTools::ECSGame::ECSUtils::manager().RemoveBuffer<Pomvale::BasketFruit>(record));
        } else {
            scene.root->character->SaveBasket(c.saved);
        }
        scene.Restart();
        int filled = 0;
        scene.character->FilledBasket.AddListener([&filled] { ++filled; });
        scene.Step(2);

        EXPECT_EQ(scene.basket->FruitKinds(), c.laid);
        EXPECT_EQ(scene.basket->Amount(), static_cast<int>(c.laid.size()));
        EXPECT_EQ(Saved(scene), c.laid) << "the record holds what the basket holds";
        EXPECT_EQ(filled, 0);
        EXPECT_EQ(ActiveUnits(), 0) << "nothing flies";
        for (std::size_t i = 0; i < scene.basket->stack.size(); ++i) {
            const Engine::Transform& fruit = scene.basket->stack[i]->Transform();
            EXPECT_EQ(fruit.parent(), scene.basket->originTr.Get());
            const Vector3 at = fruit.localPosition();
            const Vector3 expected = scene.basket->GetUnitPosition(static_cast<int>(i) + 1);
            EXPECT_NEAR((at - expected).Magnitude(), 0.0f, 1e-5f) << "fruit " << i + 1;
        }
        if (c.error == nullptr) {
            EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
        } else {
            EXPECT_EQ(log.Errors().size(), 1u);
            EXPECT_TRUE(log.Contains(c.error)) << testing::PrintToString(log.Errors());
        }
        // Laid back, the fruit go on like any other: the next one fills the basket.
        if (scene.basket->Amount() < 4) {
            while (scene.basket->Amount() < 4) scene.basket->Add(Apple);
            EXPECT_EQ(filled, 1);
        }
    }
}

// --- Scene data the character cannot use ---

TEST(PlayerCharacter, BrokenSceneDataIsLoggedAndThatWorkSkipped) {
    {
        SCOPED_TRACE("a well without its exit point");
        TestSupport::LogCapture log;
        PlayerScene scene;
        WellSetup& well = scene.Well();
        well.well->exitTransform = nullptr;
        scene.character->OnTriggerEnter(*well.opening);
        scene.StepSeconds(1.2f);
        EXPECT_TRUE(log.Contains("PlayerCharacter: the well 'Well' lacks"));
        EXPECT_EQ(scene.character->activeArea, Area::Garden);
        EXPECT_TRUE(scene.HasControl());
    }
    {
        SCOPED_TRACE("a character without its well mover");
        TestSupport::LogCapture log;
        PlayerScene scene;
        WellSetup& well = scene.Well();
        Engine::Runtime::Current().DestroyImmediate(scene.climber);
        scene.character->OnTriggerEnter(*well.opening);
        scene.StepSeconds(1.2f);
        EXPECT_TRUE(log.Contains("PlayerCharacter: no well mover on 'Character'; nobody climbs in"));
        EXPECT_EQ(scene.character->activeArea, Area::Garden);
        EXPECT_TRUE(scene.HasControl());
    }
    {
        SCOPED_TRACE("a tree without its depot");
        TestSupport::LogCapture log;
        PlayerScene scene(Unlocked(false, true));
        HcUtils::TreeDepot& tree = scene.Tree({1.0f, 0.0f, 0.0f}, 0);
        Engine::Runtime::Current().DestroyImmediate(&tree);
        scene.StepSeconds(1.0f);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Contains("PlayerCharacter: 'Tree' is tagged 'TreeDepot' but has no depot"));
    }
    {
        SCOPED_TRACE("a scanning interval of 0");
        TestSupport::LogCapture log;
        PlayerSetup setup = Unlocked(true, false, 30);
        setup.beforeRoot = [] { Pomvale::PlayerConfig::instance()->ScanningInterval = 0.0f; };
        PlayerScene scene(setup);
        HcUtils::PlantWaterDepot& bed = scene.BedWater({1.0f, 0.0f, 0.0f}, 0, 10);
        scene.Step(2);
        EXPECT_TRUE(bed.Locked());   // scanned on the next frame
        EXPECT_TRUE(log.Contains("ScanningInterval 0 is not above 0"));
    }
}

}  // namespace
}  // namespace GameTests
