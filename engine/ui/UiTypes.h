#pragma once

// Registers the UI toolkit's types with their serialised fields, so that scenes, templates and
// settings assets in JSON can hold them. The engine's list (engine/runtime/EngineTypes.h) calls it.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineUiTypes(TypeRegistry& registry);

}  // namespace Engine
