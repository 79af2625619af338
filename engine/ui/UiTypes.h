#pragma once

// Registers the UI toolkit's types (and the camera) with their serialised fields, so that scenes,
// templates and settings assets in JSON can hold them. Call it right after RegisterEngineTypes;
// a second call does nothing.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineUiTypes(TypeRegistry& registry);

}  // namespace Engine
