#pragma once

#include "engine/reflect/Fwd.h"

namespace Pomvale {

// Registers every type of the garden game in one explicit list. The program registers it before the
// framework's types (bases and field types are resolved when the registry is finished), because the
// order is observable: the game's saved components come first in the save schema, its enumerations
// right after the kit's resource kinds, and its controllers first in the root's update order.
void RegisterGameTypes(Engine::TypeRegistry& registry);

}  // namespace Pomvale
