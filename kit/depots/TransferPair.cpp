/*
 * Ties a caller's view of a transfer to the source depot's finish event. The event's handler owns
 * a reference to the pair until the subscription is removed.
 */
#include "kit/depots/TransferPair.h"

#include "engine/core/Object.h"
#include "kit/depots/IDepot.h"

namespace HcUtils {

std::shared_ptr<TransferPair> TransferPair::Create(IDepot& from, IDepot& to) {
    std::shared_ptr<TransferPair> pair(new TransferPair());
    pair->fromDepot = &from;
    pair->toDepot = &to;
    // The handler holds the pair, so a pair its caller dropped still ends cleanly.
    pair->subscription = from.TransferFinished.AddListener([pair](IDepot& depot) { pair->OnTransferFinished(depot); });
    return pair;
}

// Once the handles are reset, this is false for every depot.
bool TransferPair::Contains(const IDepot& d) const { return fromDepot.Get() == &d || toDepot.Get() == &d; }

void TransferPair::Interrupt() {
    if (interrupted) return;
    if (IDepot* from = fromDepot.Get()) from->InterruptTransfer();
    interrupted = true;
}

void TransferPair::OnTransferFinished(IDepot& /*depot*/) {
    // LetGo comes first because it reaches the event through fromDepot, which Clear resets.
    LetGo();
    Clear();
}

void TransferPair::LetGo() {
    if (IDepot* from = fromDepot.Get()) from->TransferFinished.RemoveListener(subscription);
    subscription = 0;
}

void TransferPair::Clear() {
    fromDepot.Reset();
    toDepot.Reset();
    active = false;
}

}  // namespace HcUtils
