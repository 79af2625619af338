#pragma once

// Registers the physics components and their fields, so scenes and templates in JSON can hold
// them. RegisterEngineTypes calls it; a second call does nothing.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEnginePhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
