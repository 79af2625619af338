#pragma once

// Registers the scene's render settings (the component and its fog mode) with their serialised
// fields, so scenes in JSON can hold them. render stands above the runtime, so this list is not in
// the engine's: the program calls it once, right after RegisterEngineTypes. The component needs no
// window: headless runs load and keep it the same.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineRenderTypes(TypeRegistry& registry);

}  // namespace Engine
