#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools {

// Registers the toolkit UI's components, settings assets and enumerations with their serialised
// fields, so that scenes and templates can hold them, with the windows' and dialogs' button
// operations as methods that ClickCall can name. Needs the engine's types and the foundation's
// settings base registered first.
void RegisterUiTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools
