#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools {

// Registers the toolkit's widgets, press gate, joystick and screen-layout components (and the
// screen settings asset) with their serialised fields. Needs the engine's types and the
// foundation's settings base registered first; RegisterUiTypes calls it.
void RegisterUiWidgetTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools
