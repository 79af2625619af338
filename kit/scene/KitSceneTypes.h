#pragma once

#include "engine/reflect/Fwd.h"

namespace HcUtils {

// Registers the kit's cameras, theme sets and setters, fog-free camera, ad button guard, skin link,
// object picker, ragdoll and the Process value with their scene fields and the skin-link
// interfaces. Registers the engine's renderer types first when they are not yet registered; needs
// the engine's UI types (cameras, images, sprites).
void RegisterKitSceneTypes(Engine::TypeRegistry& registry);

}  // namespace HcUtils
