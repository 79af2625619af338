#pragma once

// Registers what the renderer draws: the particle system and its renderer with the mesh asset,
// sprite renderers, mesh renderers with their primitive meshes and material values, and the light.
// The engine's list (engine/runtime/EngineTypes.h) calls it.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineGraphicsTypes(TypeRegistry& registry);

}  // namespace Engine
