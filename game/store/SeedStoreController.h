#pragma once

// The seed store's stock records, one per seed kind (apple, lemon, cherry, in that order), each
// with the kind's purchase level. Counts only grow, through AddCount; every change raises Modified.

#include <vector>

#include "ECSGame/Controller.h"
#include "engine/core/Event.h"
#include "engine/entities/Entity.h"
#include "game/store/SeedStoreData.h"

namespace Pomvale {

class SeedStoreController final : public HalvernTools::ECSGame::Controller {
public:
    Engine::Event<> Modified;

    // Three stock records at purchase level 1.
    void InitDefault() override;
    // The record with the kind's mark; the null entity for Default.
    [[nodiscard]] Engine::Entity GetEntity(InventoryItemType type);
    // The record's purchase level; 0 for the null entity.
    [[nodiscard]] int GetCount(InventoryItemType type);
    [[nodiscard]] int GetCount(Engine::Entity record);
    // Every record listed by the store, in the store's order.
    [[nodiscard]] std::vector<Engine::Entity> GetStoreItems();
    [[nodiscard]] InventoryItemType GetItemType(Engine::Entity record);
    // Adds n to the record's purchase level (never past the int range), then raises Modified;
    // nothing for the null entity.
    void AddCount(InventoryItemType type, int n);
    void AddCount(Engine::Entity record, int n);
};

}  // namespace Pomvale
