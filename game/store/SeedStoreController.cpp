/*
 * Keeps the purchase levels as entity components and translates between seed kinds and their
 * records. The overloads taking a kind find its record with GetEntity and pass it on, so null
 * handling sits in the overloads taking a record.
 */
#include "game/store/SeedStoreController.h"

#include <cstdint>
#include <limits>

#include "ECSGame/ECSUtils.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

void SeedStoreController::InitDefault() {
    Controller::InitDefault();
    // The first component marks the kind and is what GetEntity searches for; SeedStoreStock is
    // what GetStoreItems collects.
    ECSUtils::CreateEntity(AppleSeedStock{true}, InventoryStock{1}, SeedStoreStock{});
    ECSUtils::CreateEntity(LemonSeedStock{true}, InventoryStock{1}, SeedStoreStock{});
    ECSUtils::CreateEntity(CherrySeedStock{true}, InventoryStock{1}, SeedStoreStock{});
}

Engine::Entity SeedStoreController::GetEntity(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::AppleSeed: return ECSUtils::GetSingleEntity<AppleSeedStock>(false);
        case InventoryItemType::LemonSeed: return ECSUtils::GetSingleEntity<LemonSeedStock>(false);
        case InventoryItemType::CherrySeed: return ECSUtils::GetSingleEntity<CherrySeedStock>(false);
        // SeedStore takes the null entity to mean that the kind is not sold.
        default: return Engine::Entity::Null();
    }
}

int SeedStoreController::GetCount(InventoryItemType type) { return GetCount(GetEntity(type)); }

int SeedStoreController::GetCount(Engine::Entity record) {
    if (record.IsNull()) return 0;
    return ECSUtils::GetComponentData<InventoryStock>(record).count;
}

std::vector<Engine::Entity> SeedStoreController::GetStoreItems() {
    return ECSUtils::GetAllEntitiesWith<SeedStoreStock>();
}

InventoryItemType SeedStoreController::GetItemType(Engine::Entity record) {
    if (record.IsNull()) return InventoryItemType::Default;
    // The kind is not stored as a value: the mark component present on the record decides it.
    if (ECSUtils::HasComponent<AppleSeedStock>(record)) return InventoryItemType::AppleSeed;
    if (ECSUtils::HasComponent<LemonSeedStock>(record)) return InventoryItemType::LemonSeed;
    if (ECSUtils::HasComponent<CherrySeedStock>(record)) return InventoryItemType::CherrySeed;
    return InventoryItemType::Default;
}

void SeedStoreController::AddCount(InventoryItemType type, int n) { AddCount(GetEntity(type), n); }

void SeedStoreController::AddCount(Engine::Entity record, int n) {
    if (record.IsNull()) return;
    ECSUtils::ModifyComponent<InventoryStock>(record, [n](InventoryStock& stock) {
        // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483647 + 1 is held
        // as 2147483648 and stored as 2147483647.
        const std::int64_t sum = static_cast<std::int64_t>(stock.count) + n;
        constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
        constexpr std::int64_t least = std::numeric_limits<std::int32_t>::min();
        stock.count = static_cast<std::int32_t>(sum > most ? most : (sum < least ? least : sum));
    });
    // Raised after the write, so listeners such as SeedStore::SyncCounts read the new count. It is
    // raised even when clamping or n = 0 left the count unchanged.
    Modified.Invoke();
}

}  // namespace Pomvale
