#pragma once

// Registers the physics components and their fields, so scenes and templates in JSON can hold
// them. RegisterEngineTypes calls it; a second call does nothing.

namespace Engine {

class TypeRegistry;

void RegisterEnginePhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
