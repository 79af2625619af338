#pragma once

#include "engine/reflect/Fwd.h"

namespace HcUtils {

// Registers the kit's effect lists, effects manager and floating fruit price with their scene
// fields. Needs the engine's UI types (graphics, labels).
void RegisterKitEffectsTypes(Engine::TypeRegistry& registry);

}  // namespace HcUtils
