#pragma once

namespace Engine {
class TypeRegistry;
}

namespace HcUtils {

// Registers the kit's depots, resource units and resource registry with their scene fields, their
// interfaces and the ResourceType enumeration. Needs the engine's UI types registered first (icons).
void RegisterKitTypes(Engine::TypeRegistry& registry);

}  // namespace HcUtils
