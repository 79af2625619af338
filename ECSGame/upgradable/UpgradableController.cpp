/*
 * Decides whether a meta-game object may be upgraded or unlocked, then changes its component and
 * takes the price. Both Upgrade methods read the component, price and maximum once, hand those
 * same values to the longer GetAvailable, write the new state and pay last. Unlocking turns the
 * lock test round, since it needs Locked to be present, and pays before removing it.
 * GetAvailablePrivate comes last in each test, so a subclass's own condition runs only once the
 * shared ones have passed.
 */
#include "ECSGame/upgradable/UpgradableController.h"

#include "ECSGame/ECSUtils.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::Upgradable {

bool LockedEntityUtils::IsLocked(Engine::Entity entity) { return ECSUtils::HasComponent<Locked>(entity); }

bool UpgradableController::EnoughMoney(double price) { return price <= money(); }

// Callers test HasPrice first, so the -1 that stands for no price never reaches PayMoney from this
// code. Without a money controller it throws, because returning quietly would look like a
// completed payment.
void UpgradableController::PayPrice(double price) {
    auto* moneyController = Player::Money::PlayerMoneyController::instance();
    if (moneyController == nullptr) throw ToolkitError("Upgradable: there is no PlayerMoneyController to pay with");
    moneyController->PayMoney(price);
}

// --- Section: Count upgradables ---

CountUpgradable CountUpgradableController::GetData(Engine::Entity entity) {
    return ECSUtils::GetComponentData<CountUpgradable>(entity);
}

bool CountUpgradableController::GetAvailable(Engine::Entity entity) {
    // Tested here as well as in the longer overload, because the arguments of that call already
    // read the entity's component and ask for its price.
    if (entity.IsNull()) return false;
    return GetAvailable(entity, GetData(entity), GetMaxCount(entity), GetPrice(entity));
}

bool CountUpgradableController::GetAvailable(Engine::Entity entity, const CountUpgradable& upgradable, int maxCount,
                                             double price) {
    if (entity.IsNull()) return false;
    // The -1 test has to come first: a count of 0 is already >= -1, so an entity without a maximum
    // would always be refused. With a maximum of 3, a count of 2 passes and a count of 3 does not.
    if (maxCount != -1 && upgradable.count >= maxCount) return false;
    if (LockedEntityUtils::IsLocked(entity)) return false;
    if (HasPrice(price) && price > money()) return false;
    return GetAvailablePrivate(entity, upgradable, maxCount);
}

bool CountUpgradableController::Upgrade(Engine::Entity entity) {
    if (entity.IsNull()) return false;
    CountUpgradable upgradable = GetData(entity);
    // Read before the count rises, so that a GetPrice that depends on the count charges for this
    // upgrade and not for the one after it.
    const double price = GetPrice(entity);
    const int maxCount = GetMaxCount(entity);
    if (!GetAvailable(entity, upgradable, maxCount, price)) return false;
    upgradable.count += 1;
    // Written before CreateCountedItem, so an override that reads GetCount sees the count with the
    // new item included.
    ECSUtils::SetComponentData(entity, upgradable);
    CreateCountedItem(entity);
    // A price of 0 counts as a price, so Pay is still called with 0; only a negative price skips
    // it.
    if (HasPrice(price)) Pay(price, entity);
    return true;
}

void CountUpgradableController::InitCountedItems(Engine::Entity entity, int startCount) {
    // The full count is stored before the first item is made, so during the loop GetCount gives
    // startCount and not the index of the item. No existing items are removed: a second call adds
    // startCount more.
    ECSUtils::ModifyComponent<CountUpgradable>(entity,
                                               [startCount](CountUpgradable& data) { data.count = startCount; });
    for (int i = 0; i < startCount; ++i) CreateCountedItem(entity);
}

// --- Section: Quality upgradables ---

QualityUpgradable QualityUpgradableController::GetData(Engine::Entity entity) {
    return ECSUtils::GetComponentData<QualityUpgradable>(entity);
}

// Flattens level and step into one number: level 2 with 5 steps per level and quality 3 gives 2 *
// 5 + 3 = 13.
int QualityUpgradableController::GetTotalQuality(Engine::Entity upgradable) {
    const QualityUpgradable data = GetData(upgradable);
    return data.level * GetQualityPerLevel(upgradable) + data.quality;
}

int QualityUpgradableController::GetMaxTotalQuality(Engine::Entity upgradable) {
    return GetMaxLevel(upgradable) * GetQualityPerLevel(upgradable);
}

bool QualityUpgradableController::GetAvailable(Engine::Entity entity) {
    if (entity.IsNull()) return false;
    return GetAvailable(entity, GetData(entity), GetMaxLevel(entity), GetQualityPerLevel(entity), GetPrice(entity));
}

bool QualityUpgradableController::GetAvailable(Engine::Entity entity, const QualityUpgradable& upgradable, int maxLevel,
                                               int qualityPerLevel, double price) {
    if (entity.IsNull()) return false;
    if (maxLevel != -1 && upgradable.level >= maxLevel) return false;
    if (LockedEntityUtils::IsLocked(entity)) return false;
    if (HasPrice(price) && !EnoughMoney(price)) return false;
    return GetAvailablePrivate(entity, upgradable, maxLevel, qualityPerLevel);
}

bool QualityUpgradableController::Upgrade(Engine::Entity entity) {
    if (entity.IsNull()) return false;
    const QualityUpgradable upgradable = GetData(entity);
    const int qualityPerLevel = GetQualityPerLevel(entity);
    const int maxLevel = GetMaxLevel(entity);
    const double price = GetPrice(entity);
    if (!GetAvailable(entity, upgradable, maxLevel, qualityPerLevel, price)) return false;
    // The step wraps into the level, which keeps quality below qualityPerLevel. With 5 per level,
    // quality 3 becomes 4 in the same level, and quality 4 becomes 0 in the next. With the default
    // of 1, each upgrade is a whole level.
    const QualityUpgradable next = upgradable.quality + 1 < qualityPerLevel
                                       ? QualityUpgradable{upgradable.quality + 1, upgradable.level}
                                       : QualityUpgradable{0, upgradable.level + 1};
    ECSUtils::SetComponentData(entity, next);
    if (HasPrice(price)) Pay(price, entity);
    return true;
}

// --- Section: Unlockables ---

void UnlockController::Pay(double price, Engine::Entity /*entity*/) { UpgradableController::PayPrice(price); }

bool UnlockController::GetAvailable(Engine::Entity entity) {
    // The null entity is never available; asking its price would fail in the game's controllers.
    if (entity.IsNull()) return false;
    const double price = GetPrice(entity);
    if (HasPrice(price) && money() < price) return false;
    if (!LockedEntityUtils::IsLocked(entity)) return false;
    return GetAvailablePrivate(entity);
}

bool UnlockController::Unlock(Engine::Entity entity) {
    if (!GetAvailable(entity)) return false;
    const double price = GetPrice(entity);
    if (HasPrice(price)) Pay(price, entity);
    // Once Locked is gone GetAvailable answers false, so a repeated Unlock is refused before it
    // can pay again.
    ECSUtils::RemoveComponent<Locked>(entity);
    return true;
}

}  // namespace HalvernTools::ECSGame::Upgradable
