#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools {

// Registers the toolkit foundation's classes, records and enumerations, in the program's order,
// and its once-per-launch start-up hook (the toolkit root).
void RegisterFoundationTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools
