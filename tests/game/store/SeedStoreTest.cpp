/*
 * Covers buying seeds from the price rule to the planted bed, and the pops of the inventory panel.
 * The store tests share Shop, a new game with money of 10 and one seed of each kind, and call the
 * trigger and entry handlers directly. A purchase takes the money, raises the stock, plants the
 * empty bed and lays another, and the entries then show the new prices and which buttons can be
 * pressed. Each test or case builds its own Shop, so no money or stock carries over.
 */
#include "game/store/SeedStore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "game/beds/PlantSlotsController.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/plants/TreesConfig.h"
#include "game/player/PlayerCharacter.h"
#include "game/store/ItemsManager.h"
#include "game/store/SeedStoreController.h"
#include "support/LogCapture.h"
#include "tests/game/GardenScene.h"

namespace GameTests {
namespace {

using Pomvale::InventoryItemType;
using Pomvale::ItemsManager;

TEST(ItemsManager, SeedPricesGrowByTheKindsFactorAndNeverWrap) {
    GameFixture game;
    game.MakeScene();
    struct Case {
        InventoryItemType kind;
        int level;
        int price;
    };
    // A price is the kind's base times its factor to the power of level - 1: apple 10 by 2, lemon
    // 99 by 3, cherry 999 by 10. Apple at level 4 is 10 x 8 = 80, and level 0 halves the base to
    // 5. Apple at level 31 would be 10 x 2^30, over ten thousand million, so it stops at the int
    // maximum.
    const Case cases[] = {
        {InventoryItemType::AppleSeed, 1, 10},
        {InventoryItemType::AppleSeed, 2, 20},
        {InventoryItemType::AppleSeed, 4, 80},
        {InventoryItemType::LemonSeed, 1, 99},
        {InventoryItemType::LemonSeed, 2, 297},
        {InventoryItemType::LemonSeed, 3, 891},
        {InventoryItemType::CherrySeed, 1, 999},
        {InventoryItemType::CherrySeed, 2, 9990},
        {InventoryItemType::CherrySeed, 3, 99900},
        {InventoryItemType::AppleSeed, 0, 5},
        {InventoryItemType::Default, 3, 0},
        {InventoryItemType::AppleSeed, 31, 2147483647},
        {InventoryItemType::CherrySeed, 40, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " level " << c.level);
        // A capture for each case, so a message from one capped price can't count for the next.
        // The message must appear exactly when the price is capped.
        TestSupport::LogCapture log;
        EXPECT_EQ(ItemsManager::GetPrice(c.kind, c.level), c.price);
        EXPECT_EQ(log.Contains("beyond the int range"), c.price == 2147483647);
    }
}

// A garden on a new game, a frame stepped so that the store and the beds have started.
struct Shop {
    // Declared first, so it exists before the constructor body makes the root and is destroyed
    // after the garden that refers to its objects.
    GameFixture game;
    Pomvale::PomvaleRoot* root = nullptr;
    Garden garden;

    Shop() {
        root = &game.MakeRoot();
        garden = MakeGarden();
        // The shopper is the player character whose trigger enters the store.
        garden.player->gameObject().AddComponent<Pomvale::PlayerCharacter>();
        game.Step();
    }
    void Enter() { garden.store->OnTriggerEnter(*garden.player); }
    void Leave() { garden.store->OnTriggerExit(*garden.player); }
    // Goes straight to the entry's handler, past the button's interactable flag, so a test can
    // also press a seed that is too expensive.
    void Press(InventoryItemType kind) { garden.Entry(kind).OnItemSelected(); }
    [[nodiscard]] std::string Price(InventoryItemType kind) const { return garden.Entry(kind).priceTxt->text; }
    [[nodiscard]] bool Pressable(InventoryItemType kind) const { return garden.Entry(kind).button->interactable; }
    [[nodiscard]] Pomvale::SeedStoreController& stock() const { return *root->Get<Pomvale::SeedStoreController>(); }
};

TEST(SeedStore, ANewGameShowsTheBasePricesAndBuysOneAppleSeed) {
    Shop shop;
    EXPECT_EQ(shop.Price(InventoryItemType::AppleSeed), "10");
    EXPECT_EQ(shop.Price(InventoryItemType::LemonSeed), "99");
    EXPECT_EQ(shop.Price(InventoryItemType::CherrySeed), "999");
    EXPECT_TRUE(shop.Pressable(InventoryItemType::AppleSeed));
    EXPECT_FALSE(shop.Pressable(InventoryItemType::LemonSeed));
    EXPECT_EQ(shop.garden.inventory->items.size(), 3u);

    shop.Enter();
    shop.Press(InventoryItemType::AppleSeed);
    // The price of 10 takes all the money. The count rises from 1 to 2, which is the level of the
    // next price: 10 x 2 = 20, so even the apple button goes off.
    EXPECT_EQ(shop.root->money->amount(), 0);
    EXPECT_EQ(shop.stock().GetCount(InventoryItemType::AppleSeed), 2);
    EXPECT_EQ(shop.Price(InventoryItemType::AppleSeed), "20");
    for (auto kind : {InventoryItemType::AppleSeed, InventoryItemType::LemonSeed, InventoryItemType::CherrySeed}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_FALSE(shop.Pressable(kind));
    }
    EXPECT_EQ(shop.garden.seller->TriggerCount("Dance"), 1);
    // Stops the test here if nothing vibrated, since back() on an empty list is undefined.
    ASSERT_FALSE(shop.game.devices.vibration->calls.empty());
    EXPECT_EQ(shop.game.devices.vibration->calls.back().milliseconds, 50);   // medium

    shop.game.Step();
    ASSERT_EQ(shop.garden.beds->slots.size(), 2u);
    // The bed that was empty has taken the seed and the new one lies after it, so the newest bed
    // is the one free for planting.
    EXPECT_EQ(shop.garden.Bed(0).Phase(), Pomvale::PlantSlotPhase::Inactive);
    EXPECT_EQ(shop.garden.Bed(1).Phase(), Pomvale::PlantSlotPhase::Empty);
}

TEST(SeedStore, OutsideTheStoreOrWithoutTheMoneyNothingChanges) {
    struct Case {
        const char* name;
        bool inStore;
        InventoryItemType kind;
    };
    const Case cases[] = {
        {"outside the store", false, InventoryItemType::AppleSeed},
        {"after leaving", false, InventoryItemType::AppleSeed},
        {"too expensive", true, InventoryItemType::LemonSeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop;
        // This case has the same flags as the first one; its name alone makes the shopper go in
        // and out before the press.
        if (std::string(c.name) == "after leaving") {
            shop.Enter();
            shop.Leave();
        }
        if (c.inStore) shop.Enter();
        shop.Press(c.kind);
        shop.game.Step();
        // These are the new game's own values: money 10, one seed of the kind, one bed both in the
        // saved slots and in the view.
        EXPECT_EQ(shop.root->money->amount(), 10);
        EXPECT_EQ(shop.stock().GetCount(c.kind), 1);
        EXPECT_EQ(shop.root->slots->Count(), 1);
        EXPECT_EQ(shop.garden.beds->slots.size(), 1u);
        EXPECT_EQ(shop.garden.seller->TriggerCount("Dance"), 0);
    }
}

TEST(SeedStore, WithoutABedToPlantIntoNothingIsSoldOrPaid) {
    Shop shop;
    TestSupport::LogCapture log;
    // The beds view is gone at once, before the press and without a frame between. From here on
    // shop.garden.beds must not be used, so the bed count is read from the root's slots.
    Engine::Runtime::Current().DestroyImmediate(&shop.garden.beds->gameObject());
    shop.Enter();
    shop.Press(InventoryItemType::AppleSeed);
    EXPECT_EQ(shop.root->money->amount(), 10);
    EXPECT_EQ(shop.stock().GetCount(InventoryItemType::AppleSeed), 1);
    EXPECT_EQ(shop.root->slots->Count(), 1);
    EXPECT_TRUE(log.Contains("SeedStore: there is no bed to plant into"));
}

TEST(SeedStore, EachPurchasePlantsTheEmptyBedAndLaysExactlyOneMore) {
    Shop shop;
    shop.root->money->AddMoney(1000, false);
    shop.Enter();
    const InventoryItemType bought[] = {InventoryItemType::LemonSeed, InventoryItemType::AppleSeed,
                                        InventoryItemType::AppleSeed};
    int spent = 0;
    for (InventoryItemType kind : bought) {
        // The price has to be read before the press, because the purchase raises the count it
        // depends on. The three come to 99 + 10 + 20 = 129, which leaves 881 of 1010.
        spent += ItemsManager::GetPrice(kind, shop.stock().GetCount(kind));
        shop.Press(kind);
        shop.game.Step();
    }
    EXPECT_EQ(shop.root->money->amount(), 1010 - spent);
    // One bed at the start and one more for each of three purchases. The last is empty, the others
    // planted.
    ASSERT_EQ(shop.garden.beds->slots.size(), 4u);
    EXPECT_EQ(shop.root->slots->Count(), 4);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(shop.garden.Bed(i).Phase(), Pomvale::PlantSlotPhase::Inactive);
    EXPECT_EQ(shop.garden.Bed(3).Phase(), Pomvale::PlantSlotPhase::Empty);
    EXPECT_EQ(shop.Price(InventoryItemType::LemonSeed), "297");
    EXPECT_EQ(shop.Price(InventoryItemType::AppleSeed), "40");
}

TEST(SeedStore, EntriesFollowEveryMoneyChange) {
    Shop shop;
    // The money goes 10, 9, 98, 99 against prices of 10 and 99, so having exactly the price is
    // enough. No frame is stepped between, so the buttons must follow the change itself and not a
    // later update.
    shop.root->money->PayMoney(1);
    EXPECT_FALSE(shop.Pressable(InventoryItemType::AppleSeed));
    shop.root->money->AddMoney(89, false);
    EXPECT_TRUE(shop.Pressable(InventoryItemType::AppleSeed));
    EXPECT_FALSE(shop.Pressable(InventoryItemType::LemonSeed));
    shop.root->money->AddMoney(1, false);
    EXPECT_TRUE(shop.Pressable(InventoryItemType::LemonSeed));
}

// Faults caught: a price printed with all its digits, or in the exponent form from ten million on,
// took up to 13 characters, more than its button holds on one line at a size one can read. Prices
// show in the toolkit's money format, without the dollar sign: whole below 10000, then at most
// four digits and the letter of their thousands.
TEST(SeedStoreItemUI, PricesShowInTheMoneyFormat) {
    Shop shop;
    struct Case {
        int level;
        const char* shown;
    };
    // Cherry seeds: 999 x 10^(level - 1), at most the int range (2147483647).
    const Case cases[] = {{1, "999"},   {2, "9990"},  {3, "99.9K"},  {4, "999K"},
                          {5, "9.99M"}, {6, "99.9M"}, {40, "2.147B"}};
    TestSupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Pomvale::SeedStoreController& stock = shop.stock();
        // AddCount takes a difference, so this brings the count to the case's level: 0 is added
        // for level 1, then 1 at a time, and 34 to go from 6 to 40. The levels rise through the
        // table, so nothing is ever taken away.
        stock.AddCount(InventoryItemType::CherrySeed, c.level - stock.GetCount(InventoryItemType::CherrySeed));
        EXPECT_EQ(shop.Price(InventoryItemType::CherrySeed), c.shown);
    }
}

TEST(InventoryView, ShowsAndHidesWithItsPopsAndIgnoresRepeats) {
    Shop shop;
    Pomvale::InventoryView& panel = *shop.garden.panel;
    Engine::Transform& scaled = *panel.scaleParent;
    EXPECT_FALSE(panel.Shown);
    EXPECT_FALSE(scaled.gameObject().activeSelf());
    EXPECT_EQ(scaled.localScale(), (Engine::Vector3{0, 0, 0}));

    panel.Hide(false);   // hidden already: nothing
    EXPECT_FALSE(scaled.gameObject().activeSelf());

    panel.Show();
    EXPECT_TRUE(panel.Shown);
    EXPECT_TRUE(scaled.gameObject().activeSelf());
    // The pop overshoots: near 1.2 at this moment, then back to exactly 1 by its end.
    shop.game.engine.StepSeconds(0.48f, GameFixture::frame);
    EXPECT_NEAR(scaled.localScale().x, 1.2f, 0.05f);
    panel.Show();        // shown already: the pop goes on
    // 0.78 seconds after the first Show the pop has settled. Had the repeated Show started it
    // again, it would be only 0.3 seconds in, before even the overshoot.
    shop.game.engine.StepSeconds(0.3f, GameFixture::frame);
    EXPECT_EQ(scaled.localScale(), (Engine::Vector3{1, 1, 1}));

    panel.Hide(false);
    // Shown changes at once, while the scaled object stays active until the closing pop is over:
    // still active after 0.5 seconds, inactive with zero scale after 0.8. Switching it off earlier
    // would cut the pop short.
    EXPECT_FALSE(panel.Shown);
    shop.game.engine.StepSeconds(0.5f, GameFixture::frame);
    EXPECT_TRUE(scaled.gameObject().activeSelf());
    shop.game.engine.StepSeconds(0.3f, GameFixture::frame);
    EXPECT_FALSE(scaled.gameObject().activeSelf());
    EXPECT_EQ(scaled.localScale(), (Engine::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace GameTests
