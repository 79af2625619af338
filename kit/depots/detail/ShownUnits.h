#pragma once

// Shared by the depots that show their units (stack and list depots): a shown unit destroyed from
// outside reads as a dead handle and is dropped rather than used.

#include <vector>

#include "engine/base/Handle.h"
#include "kit/depots/IDepot.h"
#include "kit/resources/IResource.h"

namespace HcUtils::detail {

// Removes the dead handles and lowers the depot's amount by their number, so the units shown
// still match the amount.
inline void DropDestroyedUnits(IDepot& depot, std::vector<Engine::Handle<IResource>>& units) {
    const std::size_t before = units.size();
    std::erase_if(units, [](const Engine::Handle<IResource>& unit) { return !unit; });
    const int dropped = static_cast<int>(before - units.size());
    if (dropped > 0) depot.SetAmount(depot.Amount() - dropped);
}

// A unit from the registry's pool of that kind; nullptr, after the registry's log line, when none
// can be had.
[[nodiscard]] IResource* TakePooledUnit(ResourceType type);

}  // namespace HcUtils::detail
