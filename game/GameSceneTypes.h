#pragma once

#include "engine/reflect/Fwd.h"

namespace Pomvale {

// Registers the game's scene components (bindings, beds, plants, the store, skin views, the rate-us window), the
// last part of RegisterGameTypes' list, kept in a source of its own so that the two halves of the list compile
// side by side.
void RegisterGameSceneTypes(Engine::TypeRegistry& registry);

}  // namespace Pomvale
