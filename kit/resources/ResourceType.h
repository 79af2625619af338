#pragma once

// The kinds of resource unit that depots hold and fire. The numeric value indexes the resource
// registry's entries (ResourceManager::infos).

#include <cstdint>
#include <string>

namespace HcUtils {

enum class ResourceType : std::int32_t { Default = 0, Water = 1, Apple = 2, Lemon = 3, Cherry = 4, Coin = 5 };

// The value's name ("Coin"); a value outside the enumeration gives its number ("7").
[[nodiscard]] std::string ResourceTypeName(ResourceType type);

}  // namespace HcUtils
