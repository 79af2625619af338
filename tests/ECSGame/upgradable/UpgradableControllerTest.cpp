/*
 * Checks the rules for buying upgrades and unlocking entities: when one is available, what it
 * changes and what it costs. Three controllers from one root are tested, for counted items, for
 * quality in steps and levels, and for locks, all paying from the same balance. Each table row
 * makes a new entity, sets its price and limits on the controller, then compares GetAvailable with
 * the real attempt. A refused attempt must leave both the entity and the balance as they were.
 */
#include "ECSGame/upgradable/UpgradableController.h"

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/levels/MetaGameTestTypes.h"

namespace MetaGame {
namespace {

using Upgradable::CountUpgradable;
using Upgradable::CountUpgradableController;
using Upgradable::Locked;
using Upgradable::QualityUpgradable;
using Upgradable::QualityUpgradableController;
namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

class UpgradableControllerTest : public MetaGameFixture {
protected:
    UpgradableControllerTest() {
        // A static value, set before the root is made so that the money controller can start from
        // it. The table tests put the balance back to 100 for each row.
        TestMoneyController::startMoney = 100.0;
        root = &MakeRoot();
        count = root->Get<TestCountController>();
        quality = root->Get<TestQualityController>();
        unlock = root->Get<TestUnlockController>();
    }
    double Balance() const { return root->money->amount(); }

    MetaRoot* root = nullptr;
    TestCountController* count = nullptr;
    TestQualityController* quality = nullptr;
    TestUnlockController* unlock = nullptr;
};

TEST_F(UpgradableControllerTest, CountUpgradeBoundaries) {
    struct Case {
        const char* name;
        int count;
        int maxCount;
        double price;
        bool locked;
        bool available;
    };
    // The rules behind the rows: a maximum of -1 means no limit, a price of 0 or less costs
    // nothing, and a price equal to the balance can still be paid. A lock refuses the upgrade even
    // when the money is there.
    const Case cases[] = {
        {"price equal to the balance", 0, -1, 100.0, false, true},
        {"price above the balance", 0, -1, 100.5, false, false},
        {"no price", 5, -1, -1.0, false, true},
        {"price 0", 5, -1, 0.0, false, true},
        {"below the maximum", 2, 3, 10.0, false, true},
        {"at the maximum", 3, 3, 10.0, false, false},
        {"no maximum never ends", 1000, -1, 10.0, false, true},
        {"locked", 0, -1, 10.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->money->SetStartMoney(100.0);
        const Engine::Entity e = ECSUtils::CreateEntity(CountUpgradable{c.count});
        if (c.locked) ECSUtils::AddComponent(e, Locked{});
        count->maxCount = c.maxCount;
        // Prices are kept by entity index, so each row's price goes to the entity just created.
        // The maximum and the created counter belong to the controller and have to be set again
        // for every row.
        count->prices[e.index] = c.price;
        count->created = 0;
        EXPECT_EQ(count->GetAvailable(e), c.available);
        EXPECT_EQ(count->Upgrade(e), c.available);
        EXPECT_EQ(CountUpgradableController::GetCount(e), c.available ? c.count + 1 : c.count);
        EXPECT_EQ(count->created, c.available ? 1 : 0);
        // A charge is due when the upgrade went through and the price is above 0: a price of 10
        // leaves 90, while a price of -1 must not add money.
        EXPECT_EQ(Balance(), c.available && c.price > 0.0 ? 100.0 - c.price : 100.0);
    }
    EXPECT_FALSE(count->GetAvailable(Engine::Entity::Null()));
    EXPECT_FALSE(count->Upgrade(Engine::Entity::Null()));
}

TEST_F(UpgradableControllerTest, CountedItemsAreLaidOutAtTheStart) {
    const Engine::Entity e = ECSUtils::CreateEntity(CountUpgradable{0});
    count->InitCountedItems(e, 4);
    EXPECT_EQ(CountUpgradableController::GetCount(e), 4);
    // The creation hook has to run once per item, four times here, and not once for the whole
    // batch.
    EXPECT_EQ(count->created, 4);
}

TEST_F(UpgradableControllerTest, QualityUpgradeBoundaries) {
    struct Case {
        const char* name;
        QualityUpgradable start;
        int perLevel;
        int maxLevel;
        double price;
        bool locked;
        bool available;
        QualityUpgradable after;
    };
    // The pairs read quality first, then level. With 3 steps per level, {2, 4} moves to 3, which
    // fills the level, so the result is {0, 5}. With 1 step per level every upgrade raises the
    // level and quality stays at 0.
    const Case cases[] = {
        {"a step within the level", {1, 4}, 3, -1, 10.0, false, true, {2, 4}},
        {"the last step raises the level", {2, 4}, 3, -1, 10.0, false, true, {0, 5}},
        {"one step per level", {0, 7}, 1, -1, -1.0, false, true, {0, 8}},
        {"price equal to the balance", {0, 0}, 2, -1, 100.0, false, true, {1, 0}},
        {"too expensive", {0, 0}, 2, -1, 101.0, false, false, {0, 0}},
        {"at the maximum level", {0, 5}, 3, 5, 10.0, false, false, {0, 5}},
        {"locked", {0, 0}, 3, -1, 10.0, true, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->money->SetStartMoney(100.0);
        const Engine::Entity e = ECSUtils::CreateEntity(c.start);
        if (c.locked) ECSUtils::AddComponent(e, Locked{});
        quality->perLevel = c.perLevel;
        quality->maxLevel = c.maxLevel;
        quality->prices[e.index] = c.price;
        EXPECT_EQ(quality->GetAvailable(e), c.available);
        EXPECT_EQ(quality->Upgrade(e), c.available);
        const QualityUpgradable after = QualityUpgradableController::GetData(e);
        EXPECT_EQ(after.quality, c.after.quality);
        EXPECT_EQ(after.level, c.after.level);
        EXPECT_EQ(Balance(), c.available && c.price > 0.0 ? 100.0 - c.price : 100.0);
    }
    quality->perLevel = 3;
    quality->maxLevel = 6;
    const Engine::Entity e = ECSUtils::CreateEntity(QualityUpgradable{2, 4});
    // Full levels count with all their steps: 4 * 3 + 2 = 14. The maximum is 6 * 3 = 18, since no
    // steps are added beyond the highest level.
    EXPECT_EQ(quality->GetTotalQuality(e), 14);
    EXPECT_EQ(quality->GetMaxTotalQuality(e), 18);
    EXPECT_FALSE(quality->Upgrade(Engine::Entity::Null()));
}

TEST_F(UpgradableControllerTest, Unlocking) {
    struct Case {
        const char* name;
        bool locked;
        double price;
        bool available;
        double balanceAfter;
    };
    // An entity without a lock has nothing to unlock, so it is refused and not charged, though its
    // price of 10 could be paid.
    const Case cases[] = {
        {"no price: unlocked without a payment", true, -1.0, true, 100.0},
        {"price equal to the balance", true, 100.0, true, 0.0},
        {"too expensive", true, 150.0, false, 100.0},
        {"not locked is never available", false, 10.0, false, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->money->SetStartMoney(100.0);
        const Engine::Entity e = ECSUtils::CreateEntity(CountUpgradable{});
        if (c.locked) ECSUtils::AddComponent(e, Locked{});
        unlock->prices[e.index] = c.price;
        EXPECT_EQ(unlock->GetAvailable(e), c.available);
        EXPECT_EQ(unlock->Unlock(e), c.available);
        // The lock remains in one case, when it was there and the unlock was refused; an entity
        // that never had one must not gain it.
        EXPECT_EQ(Upgradable::LockedEntityUtils::IsLocked(e), c.locked && !c.available);
        EXPECT_EQ(Balance(), c.balanceAfter);
    }
}

TEST_F(UpgradableControllerTest, TheNullEntityIsNeverUnlockableAndItsPriceIsNotAsked) {
    // Set to zero so that the final check covers just the two calls below. Both must turn the null
    // entity away before looking up a price, as prices are kept by entity.
    unlock->priceQueries = 0;
    EXPECT_FALSE(unlock->GetAvailable(Engine::Entity::Null()));
    EXPECT_FALSE(unlock->Unlock(Engine::Entity::Null()));
    EXPECT_EQ(unlock->priceQueries, 0);
}

}  // namespace
}  // namespace MetaGame
