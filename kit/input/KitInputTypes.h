#pragma once

#include "engine/reflect/Fwd.h"

namespace HcUtils {

// Registers the kit's joystick, its view and controllable link, the swipe classifier and the
// SwipeType enumeration with their scene fields. Needs the engine's types registered first;
// RegisterKitTypes calls it.
void RegisterKitInputTypes(Engine::TypeRegistry& registry);

}  // namespace HcUtils
