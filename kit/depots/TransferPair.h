#pragma once

// One started transfer, as its caller sees it: the two depots, whether it still runs and whether it
// was interrupted. Made by BaseDepot::Transfer; the source depot's TransferFinished event keeps it
// alive until the transfer ends, so the caller may keep it or drop it. Main thread only.

#include <memory>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"

namespace HcUtils {

class IDepot;

class TransferPair final {
public:
    // A pair of from and to, active, subscribed to from's TransferFinished.
    [[nodiscard]] static std::shared_ptr<TransferPair> Create(IDepot& from, IDepot& to);

    // Both none once the transfer has ended.
    Engine::Handle<IDepot> fromDepot;
    Engine::Handle<IDepot> toDepot;
    // Declared for callers that want it; never raised.
    Engine::Event<> Cleared;

    // True from creation until the source raises TransferFinished.
    [[nodiscard]] bool Active() const noexcept { return active; }
    [[nodiscard]] bool Interrupted() const noexcept { return interrupted; }
    [[nodiscard]] bool CanBeInterrupted() const noexcept { return active && !interrupted; }
    // d is the source or the target.
    [[nodiscard]] bool Contains(const IDepot& d) const;

    // Asks the source to fire no further units; the pair stays active until the units in flight have
    // landed. Only the first call counts.
    void Interrupt();
    // The source's TransferFinished: unsubscribes, forgets both depots, becomes inactive.
    void OnTransferFinished(IDepot& depot);
    // The source let go of the pair without ending the transfer (a list depot's transfer raises no
    // TransferFinished): unsubscribes, and keeps both depots and its active flag.
    void LetGo();
    // Forgets both depots and becomes inactive, staying subscribed; nothing in the kit calls it.
    void Clear();

private:
    TransferPair() = default;

    bool active = true;
    bool interrupted = false;
    int subscription = 0;   // on fromDepot's TransferFinished
};

}  // namespace HcUtils
