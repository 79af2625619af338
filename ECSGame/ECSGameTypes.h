#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame {

// Registers the framework's classes, records and enumerations in the program's one registry list.
// The order is observable: it is the controllers' discovery order and the save schema's type
// order, so each framework module adds its types at its own place in this function.
void RegisterECSGameTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame
