#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::DebugTools {

// Registers the developer tools' components, settings asset and records with their serialised
// fields, and registers the panel's and the overlay's button operations as methods, so ClickCall
// can name them. Needs the engine's types, the foundation's, the toolkit UI's and the services'
// registered first.
void RegisterDebugTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::DebugTools
