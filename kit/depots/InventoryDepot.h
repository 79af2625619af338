#pragma once

// A depot that counts its units per kind (one DepotInventorySlot per kind, in the order the kinds
// first arrived) and shows nothing. Its transfers fire nothing: the bursts and delays run without
// effect, then both depots are unlocked and raise TransferFinished, amounts unchanged.
// Main thread only.

#include <memory>
#include <vector>

#include "kit/depots/BaseDepot.h"
#include "kit/depots/DepotInventorySlot.h"

namespace HcUtils {

class InventoryDepot : public BaseDepot {
public:
    using BaseDepot::StartUnitTransferAnimation;
    using BaseDepot::Transfer;

    std::vector<DepotInventorySlot> list;

    // Below the capacity: the amount rises by one and the kind's slot counts one more (a new slot
    // is appended for a kind not held yet). Otherwise nothing.
    void Add(ResourceType type) override;
    // The kind's slot counts one more, or a new slot of that kind holding one is appended.
    void AddItem(ResourceType type);
    // SpendItem: false when no slot of that kind holds an item; otherwise the slot counts one less,
    // the amount drops by one and the result is true. Spend does the same, through the
    // depot interface.
    [[nodiscard]] bool SpendItem(ResourceType type);
    void Spend(ResourceType type) override;
    // A unit from the registry's pool of that kind, not placed; nullptr when none can be had.
    virtual IResource* CreateUnit(ResourceType type);

    // The common refusal, then GetTransferAmount(other) units (which fire nothing).
    std::shared_ptr<TransferPair> Transfer(IDepot& other, ResourceType type) override;
    // When one item of that kind can be spent: locks both and starts the transfer routine with
    // count; otherwise nullptr and nothing starts.
    std::shared_ptr<TransferPair> Transfer(IDepot& other, ResourceType type, int count);
    // Fires nothing.
    void TransferUnit(IDepot& other) override;
    // A fresh unit of the shown unit's kind flies to other from the shown unit's position.
    void StartUnitTransferAnimation(IResource& shown, IDepot& other);

private:
    [[nodiscard]] DepotInventorySlot* FindSlot(ResourceType type);
};

}  // namespace HcUtils
