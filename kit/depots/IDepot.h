#pragma once

// A depot: holds a whole number of resource units up to a capacity and hands them to another depot
// in burst transfers. While a transfer runs, both depots are locked, so a depot takes part in at
// most one transfer at a time. BaseDepot is the kit's implementation.
//
// The events are members of the interface itself; each raise walks a snapshot of its handlers, so a
// handler may subscribe or unsubscribe (itself too) and may set the amount again while it runs.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "kit/resources/ResourceType.h"

namespace HcUtils {

class IResource;
class TransferPair;

class IDepot {
public:
    virtual ~IDepot() = default;

    // Amount: units held; the setter applies the depot's rules (see BaseDepot::SetAmount).
    [[nodiscard]] virtual int Amount() const = 0;
    virtual void SetAmount(int value) = 0;
    // Capacity: the most units the depot holds.
    [[nodiscard]] virtual int Capacity() const = 0;
    virtual void SetCapacity(int value) = 0;
    // One unit out / in.
    virtual void Spend(ResourceType type) = 0;
    virtual void Add(ResourceType type) = 0;
    // Starts a transfer to other; nullptr when refused.
    virtual std::shared_ptr<TransferPair> Transfer(IDepot& other, ResourceType type) = 0;

    // - ValuesChanged: the amount or the capacity changed.
    // - TransferUnitComplete: declared for depots that want it; the kit never raises it.
    // - Filled / Depleted: the amount reached the capacity / zero.
    // - TransferFinished: a transfer this depot took part in has ended.
    // - LastUnitArived: every unit fired so far by this depot has landed.
    Engine::Event<> ValuesChanged;
    Engine::Event<IResource&, IDepot&> TransferUnitComplete;
    Engine::Event<IDepot&> Filled;
    Engine::Event<IDepot&> Depleted;
    Engine::Event<IDepot&> TransferFinished;
    Engine::Event<> LastUnitArived;

    // Where arriving units aim, and where departing ones start unless SourceTransform is set;
    // either may be nullptr (a variant whose point is not set up).
    [[nodiscard]] virtual Engine::Transform* Transform() = 0;
    [[nodiscard]] virtual Engine::Transform* SourceTransform() = 0;

    [[nodiscard]] bool IsFull() const { return Amount() >= Capacity(); }
    [[nodiscard]] bool IsEmpty() const { return Amount() <= 0; }
    // 0 when the capacity is 0 or less.
    [[nodiscard]] float FillAmount() const {
        return Capacity() <= 0 ? 0.0f : static_cast<float>(Amount()) / static_cast<float>(Capacity());
    }
    [[nodiscard]] int FreeSpace() const { return Capacity() - Amount(); }

    [[nodiscard]] virtual bool Locked() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // A hook for depots that prepare for an arriving unit; nothing in the kit calls it.
    virtual void OnBeforeReceiving(IResource& unit) = 0;
    // The end of a transfer this depot took part in: clears the interrupt request and the lock,
    // then raises TransferFinished.
    virtual void OnTransferFinished() = 0;
    // Asks a running transfer from this depot to fire no further units.
    virtual void InterruptTransfer() = 0;
};

}  // namespace HcUtils
