#pragma once

#include "engine/reflect/Fwd.h"

namespace HcUtils {

// Registers the kit's cameras, theme sets and setters, fog-free camera, ad button guard, skin link,
// object picker, ragdoll and the Process value with their scene fields and the skin-link
// interfaces. Needs the engine's types registered first (cameras, images, sprites); RegisterKitTypes
// calls it.
void RegisterKitSceneTypes(Engine::TypeRegistry& registry);

}  // namespace HcUtils
