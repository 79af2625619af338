/*
 * Keeps a count per kind beside the depot's total amount. Add and Spend change both together,
 * while AddItem touches the slots alone, so a caller of AddItem must account for the total itself.
 * Transfers run on the base routine, but TransferUnit is empty, so the bursts move nothing.
 */
#include "kit/depots/InventoryDepot.h"

#include "engine/core/Transform.h"
#include "kit/depots/detail/ShownUnits.h"
#include "kit/resources/IResource.h"

namespace HcUtils {

void InventoryDepot::Add(ResourceType type) {
    if (Amount() >= Capacity()) return;
    // The amount's events are raised here, before the slot is counted, so their handlers still see
    // the old slot counts.
    SetAmount(Amount() + 1);
    AddItem(type);
}

void InventoryDepot::AddItem(ResourceType type) {
    if (DepotInventorySlot* slot = FindSlot(type)) {
        slot->AddItems(1);
        return;
    }
    DepotInventorySlot slot;
    slot.AddItems(type, 1);
    list.push_back(slot);
}

bool InventoryDepot::SpendItem(ResourceType type) {
    DepotInventorySlot* slot = FindSlot(type);
    // A slot that has run out holds nothing to spend.
    if (slot == nullptr || slot->Count() <= 0) return false;
    // The slot stays in the list at zero, so a kind that returns keeps its place.
    slot->RemoveItems(1);
    BaseDepot::Spend(type);
    return true;
}

void InventoryDepot::Spend(ResourceType type) { (void)SpendItem(type); }

IResource* InventoryDepot::CreateUnit(ResourceType type) { return detail::TakePooledUnit(type); }

std::shared_ptr<TransferPair> InventoryDepot::Transfer(IDepot& other, ResourceType /*type*/) {
    if (!IsTransferAvailable(other) || IsLocked(other)) return nullptr;
    // The int argument selects the base overload; holding 8 with 3 free in the target gives 3.
    return Transfer(other, GetTransferAmount(other));
}

std::shared_ptr<TransferPair> InventoryDepot::Transfer(IDepot& other, ResourceType type, int count) {
    if (!SpendItem(type)) return nullptr;
    return Transfer(other, count);
}

void InventoryDepot::TransferUnit(IDepot& /*other*/) {}

void InventoryDepot::StartUnitTransferAnimation(IResource& shown, IDepot& other) {
    LaunchFreshUnit(shown.Type(), shown.Transform().position(), other);
}

DepotInventorySlot* InventoryDepot::FindSlot(ResourceType type) {
    for (DepotInventorySlot& slot : list) {
        // The pointer goes into the vector, so it must not be kept across an append.
        if (slot.Type() == type) return &slot;
    }
    return nullptr;
}

}  // namespace HcUtils
