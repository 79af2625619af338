/*
 * Turns a transfer request into a count of units for the base depot to fire, and pays for each
 * unit as it leaves.
 */
#include "kit/depots/SimpleDepot.h"

namespace HcUtils {

std::shared_ptr<TransferPair> SimpleDepot::Transfer(IDepot& other, ResourceType /*requested*/) {
    if (!IsTransferAvailable(other) || IsLocked(other)) return nullptr;
    return Transfer(other, GetTransferAmount(other));
}

void SimpleDepot::TransferUnit(IDepot& other) {
    ++_unitsFired;
    Spend(type);
    StartUnitTransferAnimation(type, other);
}

}  // namespace HcUtils
