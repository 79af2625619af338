/*
 * Finds entries by using the kind's number as an index, and gives them this object as pool parent
 * before their pools are made through here.
 */
#include "kit/resources/ResourceManager.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"

namespace HcUtils {

void ResourceManager::Awake() {
    ComponentHasInstance::Awake();
    AdoptEntries();
}

ResourceInfo* ResourceManager::GetResourceInfo(ResourceType t) {
    const auto index = static_cast<std::int64_t>(t);
    if (index < 0 || index >= static_cast<std::int64_t>(infos.size())) {
        Engine::Log::Error("No info filled for  %s", ResourceTypeName(t).c_str());
        return nullptr;
    }
    ResourceInfo& info = infos[static_cast<std::size_t>(index)];
    // Repeated on each lookup because infos is public and may have gained entries since Awake.
    info.SetPoolParent(&transform());
    return &info;
}

void ResourceManager::ClearPools() {
    AdoptEntries();
    for (ResourceInfo& info : infos) info.Pool().Clear();
}

void ResourceManager::AdoptEntries() {
    for (ResourceInfo& info : infos) info.SetPoolParent(&transform());
}

}  // namespace HcUtils
