#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools {

// Registers touch tracking, finger markers and their settings asset with their serialised fields,
// and lets the toolkit's widgets vibrate through the haptics service. Needs the engine's types and
// the foundation's settings base registered first; RegisterServicesTypes calls it.
void RegisterTouchInputTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools
