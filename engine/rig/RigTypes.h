#pragma once

// Registers the camera rig's components (the virtual camera with its follow target, the brain).
// The engine's list (engine/runtime/EngineTypes.h) calls it.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineRigTypes(TypeRegistry& registry);

}  // namespace Engine
