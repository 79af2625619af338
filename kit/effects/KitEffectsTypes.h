#pragma once

#include "engine/reflect/Fwd.h"

namespace HcUtils {

// Registers the kit's effect lists, effects manager and floating fruit price with their scene
// fields. Needs the engine's types registered first (UI graphics, labels); RegisterKitTypes calls it.
void RegisterKitEffectsTypes(Engine::TypeRegistry& registry);

}  // namespace HcUtils
