/*
 * Finds the kind's entry in the scene's resource registry and takes one unit object from it,
 * giving null when a step fails.
 */
#include "kit/depots/detail/ShownUnits.h"

#include "engine/base/Log.h"
#include "kit/resources/ResourceInfo.h"
#include "kit/resources/ResourceManager.h"

namespace HcUtils::detail {

IResource* TakePooledUnit(ResourceType type) {
    ResourceManager* registry = ResourceManager::instance();
    // Logged here because without a registry there is no lookup that could report it.
    if (registry == nullptr) {
        Engine::Log::Error("ResourceManager: no resource registry in the scene to make %s",
                           ResourceTypeName(type).c_str());
        return nullptr;
    }
    ResourceInfo* info = registry->GetResourceInfo(type);
    return info != nullptr ? info->GetIstance() : nullptr;
}

}  // namespace HcUtils::detail
