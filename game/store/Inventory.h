#pragma once

// The seed panel's list: one item per kind with a count (the kind's purchase level in the store).
// Items are shared with the panel's entries, which see them for as long as both live.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/store/SeedStoreData.h"

namespace Pomvale {

class InventoryItem final {
public:
    InventoryItemType itemType = InventoryItemType::Default;
    Engine::Event<InventoryItem&> Modified;
    Engine::Event<InventoryItem&> ItemSelected;

    [[nodiscard]] int Count() const noexcept { return count; }
    // Stores the value and raises Modified.
    void SetCount(int value);
    // Raises ItemSelected.
    void Select() { ItemSelected.Invoke(*this); }

private:
    int count = 0;
};

class Inventory final : public Engine::Component {
public:
    std::vector<std::shared_ptr<InventoryItem>> items;
    Engine::Event<InventoryItem&> ItemAdded;
    Engine::Event<InventoryItem&> ItemChanged;
    Engine::Event<InventoryItem&> ItemSelected;

    // The item of kind t counts n more, or a new item of kind t with count n is appended (and its
    // selection passed on as this inventory's, then ItemAdded); ItemChanged last in both cases.
    void AddItems(InventoryItemType t, int n);

private:
    std::vector<Engine::Connection> itemSelections;
};

}  // namespace Pomvale
