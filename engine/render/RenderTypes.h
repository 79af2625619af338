#pragma once

// Registers the renderer's scene components (mesh renderers, the light, the scene's render
// settings) with their serialised fields, so scenes and templates in JSON can hold them. Call it
// after RegisterEngineTypes; a second call does nothing. The components need no window: headless
// runs load and keep them the same.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineRenderTypes(TypeRegistry& registry);

}  // namespace Engine
