#pragma once

// A depot that shows units of several kinds in a list (in adding order) and transfers one kind at
// a time, newest first. Its transfer has a routine of its own: bursts of UnitsPerBurst units every
// BurstDelay seconds until the count is fired, then, one delay after the last unit, it unlocks
// both depots and forgets the transfer. It does not wait for the units in flight, raises no
// TransferFinished (so the transfer's pair stays active; the depot lets go of it, leaving no
// handler behind) and ignores interrupt requests. The list
// holds exactly Amount units as long as every change goes through Add and Spend(unit); a shown unit
// destroyed from outside is dropped and the amount lowered with it. Main thread only.

#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "kit/depots/BaseDepot.h"

namespace HcUtils {

class ListDepot : public BaseDepot {
public:
    using BaseDepot::Transfer;

    std::vector<Engine::Handle<IResource>> list;      // in adding order
    Engine::Handle<Engine::Transform> lastResPosition;   // read by nothing
    ResourceType _currentTransferResourceType = ResourceType::Default;
    Engine::Handle<IResource> _currentTransferResource;

    // Below the capacity: the amount rises by one, then CreateUnit(type) is appended.
    void Add(ResourceType type) override;
    // A unit from the registry's pool of that kind, not placed; nullptr when none can be had.
    virtual IResource* CreateUnit(ResourceType type);

    // - GetNextResource(): the last unit; nullptr when the list is empty.
    // - GetNextResource(type): the last unit of that kind, or nullptr.
    // - GetResourceCount(type): the units of that kind.
    // - GetResources(type): the units of that kind, newest first.
    [[nodiscard]] IResource* GetNextResource();
    [[nodiscard]] IResource* GetNextResource(ResourceType type);
    [[nodiscard]] int GetResourceCount(ResourceType type);
    [[nodiscard]] std::vector<IResource*> GetResources(ResourceType type);
    // The smaller of the units of that kind and other's free space.
    [[nodiscard]] int GetTransferAmount(const IDepot& other, ResourceType type);

    using BaseDepot::Spend;
    // Removes unit from the list, spends one of its kind, disposes it and returns it (valid for
    // this call only); nullptr, changing nothing, when the list does not hold it.
    IResource* Spend(IResource& unit);

    // The common refusal; none when no unit of that kind can go; otherwise that kind is remembered
    // and the list routine starts.
    std::shared_ptr<TransferPair> Transfer(IDepot& other, ResourceType type) override;
    Engine::Task<void> TransferRoutine(Engine::Handle<IDepot> other, int count) override;
    // Spends _currentTransferResource and flies a fresh unit of its kind from its position. Fired
    // units are not counted.
    void TransferUnit(IDepot& other) override;
    // Every frame: drops shown units destroyed from outside, then ValidateValues.
    void Update() override;

private:
    void DropDestroyedUnits();
};

}  // namespace HcUtils
