/*
 * Merges additions by kind through a linear search, so a kind already held keeps its place in the
 * list and its selection connection.
 */
#include "game/store/Inventory.h"

#include <algorithm>

#include "engine/base/Handle.h"

namespace Pomvale {

void InventoryItem::SetCount(int value) {
    count = value;
    Modified.Invoke(*this);
}

void Inventory::AddItems(InventoryItemType t, int n) {
    auto found = std::find_if(items.begin(), items.end(), [t](const auto& item) { return item->itemType == t; });
    InventoryItem* item = nullptr;
    if (found != items.end()) {
        item = found->get();
        item->SetCount(item->Count() + n);
    } else {
        auto made = std::make_shared<InventoryItem>();
        made->itemType = t;
        // Modified has no listeners yet; the count is set before ItemAdded so that its listeners
        // already see it.
        made->SetCount(n);
        // Taken before the move below empties made.
        item = made.get();
        items.push_back(std::move(made));
        itemSelections.push_back(item->ItemSelected.Connect(this, [](Inventory& inventory, InventoryItem& selected) {
            inventory.ItemSelected.Invoke(selected);
        }));
        ItemAdded.Invoke(*item);
    }
    ItemChanged.Invoke(*item);
}

}  // namespace Pomvale
