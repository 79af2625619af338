#pragma once

// Registers the packaged data assets that scene data names: sprites, audio clips and materials. The
// engine's list (engine/runtime/EngineTypes.h) calls it.

#include "engine/reflect/Fwd.h"

namespace Engine {

void RegisterEngineAssetsTypes(TypeRegistry& registry);

}  // namespace Engine
