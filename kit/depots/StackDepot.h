#pragma once

// A depot that shows its units: every unit added is a unit object from the registry's pool, kept
// on a stack (the last added on top), and a transfer sends the newest first. A fired unit vanishes
// and a fresh unit of its kind flies from the same spot. The stack holds exactly Amount units as
// long as every change goes through Add and Spend(); a shown unit destroyed from outside is
// dropped from the stack and the amount lowered with it. Subclasses place the units they make
// (CreateUnit). The units shown are the depot's own and go when it is destroyed, also those it
// shows outside its own object (a tree's fruit). Main thread only.

#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "kit/depots/BaseDepot.h"

namespace HcUtils {

class StackDepot : public BaseDepot {
public:
    using BaseDepot::Transfer;

    std::vector<Engine::Handle<IResource>> stack;    // the last added on top (at the back)
    Engine::Handle<Engine::Transform> lastResPosition;   // read by nothing

    // Below the capacity: the amount rises by one, then CreateUnit(type) is pushed. Otherwise nothing.
    void Add(ResourceType type) override;
    // A unit from the registry's pool of that kind, not placed; nullptr when none can be had.
    virtual IResource* CreateUnit(ResourceType type);
    // The top unit, left on the stack; nullptr when the stack is empty.
    [[nodiscard]] IResource* GetNextResource();
    using BaseDepot::Spend;
    // Pops the top unit, spends one of its kind, disposes it and returns it (valid for this call
    // only: the pool may hand it out again); nullptr when the stack is empty.
    IResource* Spend();
    // The common refusal, then GetTransferAmount(other) units.
    std::shared_ptr<TransferPair> Transfer(IDepot& other, ResourceType type) override;
    // Fires the top unit: it is spent and a fresh unit of its kind flies from its position.
    void TransferUnit(IDepot& other) override;
    // Every frame: drops shown units destroyed from outside, then ValidateValues.
    void Update() override;
    // The units still shown are destroyed with the depot.
    void OnDestroy() override;

protected:
    // Drops the shown units destroyed from outside and lowers the amount by their number.
    void DropDestroyedUnits();
};

}  // namespace HcUtils
