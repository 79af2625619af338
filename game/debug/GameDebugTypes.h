#pragma once

#include "engine/reflect/Fwd.h"

namespace Pomvale {

// Registers the game's own page of the developer panel, with its camera buttons' operations as
// methods that ClickCall can name. The program calls it right after the developer tools' list, so the page
// stays the last type of that list's group, where it has always been in the registry's order.
void RegisterGameDebugTypes(Engine::TypeRegistry& registry);

}  // namespace Pomvale
