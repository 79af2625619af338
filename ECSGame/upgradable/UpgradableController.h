#pragma once

// Meta-game objects the player improves with soft money: count upgradables (more items), quality
// upgradables (quality steps within levels) and unlockables (locked once, unlocked once). Each kind
// is an abstract controller working on the entities that carry its component; the game supplies
// prices, maxima and what an upgrade creates. A price below 0 means no price; a maximum of -1 means
// no maximum. Availability is the only guard: paying never checks the balance again, so a refused
// upgrade answers false. Operations on the null entity answer false and change nothing.

#include "ECSGame/Controller.h"
#include "ECSGame/upgradable/UpgradableData.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame::Upgradable {

class UpgradableController : public Controller {
public:
    // -1: no price.
    [[nodiscard]] virtual double GetPrice(Engine::Entity /*e*/) { return -1.0; }
    [[nodiscard]] virtual bool GetAvailable(Engine::Entity e) = 0;
    [[nodiscard]] bool HasPrice(Engine::Entity e) { return GetPrice(e) >= 0.0; }
    [[nodiscard]] static bool HasPrice(double price) { return price >= 0.0; }
    // price <= the player's balance.
    [[nodiscard]] static bool EnoughMoney(double price);
    // PayMoney of the money controller with the price and no reason.
    static void PayPrice(double price);
};

class CountUpgradableController : public UpgradableController {
public:
    [[nodiscard]] bool GetAvailable(Engine::Entity entity) override;
    // The test with given values: false for the null entity, at the maximum, locked, or priced
    // above the balance; otherwise GetAvailablePrivate.
    [[nodiscard]] bool GetAvailable(Engine::Entity entity, const CountUpgradable& upgradable, int maxCount,
                                    double price);
    virtual Engine::Entity CreateCountedItem(Engine::Entity /*upgradable*/) { return Engine::Entity::Null(); }
    [[nodiscard]] virtual int GetMaxCount(Engine::Entity upgradable) = 0;
    [[nodiscard]] virtual bool GetAvailablePrivate(Engine::Entity /*entity*/, const CountUpgradable& /*upgradable*/,
                                                   int /*maxCount*/) {
        return true;
    }
    // count + 1, a new counted item, then the payment when priced.
    virtual bool Upgrade(Engine::Entity entity);
    virtual void Pay(double price, Engine::Entity /*entity*/) { PayPrice(price); }

    [[nodiscard]] static int GetCount(Engine::Entity entity) { return GetData(entity).count; }
    [[nodiscard]] static CountUpgradable GetData(Engine::Entity entity);
    // count = startCount, then CreateCountedItem startCount times.
    void InitCountedItems(Engine::Entity entity, int startCount);
};

class QualityUpgradableController : public UpgradableController {
public:
    [[nodiscard]] bool GetAvailable(Engine::Entity entity) override;
    [[nodiscard]] bool GetAvailable(Engine::Entity entity, const QualityUpgradable& upgradable, int maxLevel,
                                    int qualityPerLevel, double price);
    [[nodiscard]] virtual int GetMaxLevel(Engine::Entity upgradable) = 0;
    [[nodiscard]] virtual int GetQualityPerLevel(Engine::Entity /*upgradable*/) { return 1; }
    [[nodiscard]] virtual bool GetAvailablePrivate(Engine::Entity /*entity*/, const QualityUpgradable& /*upgradable*/,
                                                   int /*maxLevel*/, int /*qualityPerLevel*/) {
        return true;
    }
    // The next quality step, or quality 0 of the next level; then the payment when priced.
    virtual bool Upgrade(Engine::Entity entity);
    virtual void Pay(double price, Engine::Entity /*entity*/) { PayPrice(price); }
    [[nodiscard]] bool AdsWhenNoMoney() const { return false; }

    [[nodiscard]] static QualityUpgradable GetData(Engine::Entity entity);
    [[nodiscard]] static int GetLevel(Engine::Entity e) { return GetData(e).level; }
    [[nodiscard]] int GetTotalQuality(Engine::Entity upgradable);
    [[nodiscard]] int GetMaxTotalQuality(Engine::Entity upgradable);
    [[nodiscard]] bool EnoughMoney(Engine::Entity e) { return UpgradableController::EnoughMoney(GetPrice(e)); }
    using UpgradableController::EnoughMoney;
};

class UnlockController : public Controller {
public:
    [[nodiscard]] virtual bool GetAvailablePrivate(Engine::Entity entity) = 0;
    [[nodiscard]] virtual double GetPrice(Engine::Entity /*entity*/) { return -1.0; }
    virtual void Pay(double price, Engine::Entity entity);
    // Pays when priced, then removes Locked.
    virtual bool Unlock(Engine::Entity entity);

    // False for the null entity, when priced above the balance, or when not locked; otherwise
    // GetAvailablePrivate.
    [[nodiscard]] bool GetAvailable(Engine::Entity entity);
    [[nodiscard]] bool HasPrice(Engine::Entity e) { return GetPrice(e) >= 0.0; }
    [[nodiscard]] static bool HasPrice(double price) { return price >= 0.0; }
};

}  // namespace HalvernTools::ECSGame::Upgradable
