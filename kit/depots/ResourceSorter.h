#pragma once

// Sends a depot's units to target depots by kind. Each target is registered under its own kind
// when the sorter is created (the first target of a kind wins); Sort sends to the first target
// whatever the kind, SortingRoutine sends each registered kind to its target, one transfer after
// the other. Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "kit/depots/SimpleDepot.h"

namespace HcUtils {

class ResourceSorter final : public Engine::Component {
public:
    std::vector<Engine::Handle<SimpleDepot>> targetDepots;
    std::map<ResourceType, Engine::Handle<SimpleDepot>> _depotsDict;

    // Registers each target under its kind.
    void Awake() override;
    // The first target depot whatever the kind; nullptr when there is none.
    [[nodiscard]] SimpleDepot* GetDepot(ResourceType kind);
    // source.Transfer(first target, Default); nullptr when refused or there is no target.
    std::shared_ptr<TransferPair> Sort(IDepot& source);
    // For each registered (kind, target), in kind order: the source's transfer of that kind to the
    // target, then a wait for the end of the frame and until the source is unlocked or empty.
    // Stops when the source or the sorter is destroyed.
    Engine::Task<void> SortingRoutine(Engine::Handle<IDepot> source);
};

}  // namespace HcUtils
