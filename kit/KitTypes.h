#pragma once

#include "engine/reflect/Fwd.h"

namespace HcUtils {

// Registers the kit's depots, resource units and resource registry with their scene fields, their
// interfaces and the ResourceType enumeration. Needs the engine's types registered first (icons).
void RegisterKitTypes(Engine::TypeRegistry& registry);

// The two halves of RegisterKitTypes, for a program that registers other types in between: the
// ResourceType enumeration (saved by games, so its place in the list is observable in the save
// schema), then everything else.
void RegisterKitEnums(Engine::TypeRegistry& registry);
void RegisterKitClasses(Engine::TypeRegistry& registry);

}  // namespace HcUtils
