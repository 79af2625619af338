#pragma once

// The engine's one registration list: each facility registers its own types in its own list
// (<Facility>Types.h), and this calls those lists once each, in the facilities' order (core, physics,
// assets, animation, graphics, ui, rig). The order is the engine's part of the registry's order;
// a list run a second time throws. render, which stands above the runtime, has a list of its own
// (engine/render/RenderTypes.h) that the program calls right after this one. The program's
// explicit registration list calls this first.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace Engine
