#pragma once

// Registers the physics components and their fields, so scenes and templates in JSON can hold
// them. The engine's list (engine/runtime/EngineTypes.h) calls it.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEnginePhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
