#pragma once

// The resource registry: the scene's one entry per resource kind (template, icon, pool of units),
// reached through ResourceManager::instance(). Entry n must describe kind n (entry 0 is Default).
// Units are made under the registry's own object. Main thread only.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/ComponentHasInstance.h"
#include "kit/resources/ResourceInfo.h"
#include "kit/resources/ResourceType.h"

namespace HcUtils {

class ResourceManager final : public HalvernTools::ComponentHasInstance<ResourceManager> {
public:
    std::vector<ResourceInfo> infos;

    void Awake() override;

    // Entry t; none for a kind with no entry, after logging "No info filled for  <kind>".
    [[nodiscard]] ResourceInfo* GetResourceInfo(ResourceType t);
    // For the game's seed and plant kinds: values 1 to 3 give the entry of kind value + 1 (Apple,
    // Lemon, Cherry), any other value none.
    template <class E>
        requires(std::is_enum_v<E> && !std::is_same_v<E, ResourceType>)
    [[nodiscard]] ResourceInfo* GetResourceInfo(E kind) {
        const auto value = static_cast<std::int64_t>(kind);
        if (value < 1 || value > 3) return nullptr;
        return GetResourceInfo(static_cast<ResourceType>(value + 1));
    }

    // Destroys the idle units of every entry, making missing pools first.
    void ClearPools();

private:
    void AdoptEntries();
};

}  // namespace HcUtils
