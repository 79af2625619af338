#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools {

// Registers the toolkit UI's components, settings assets and enumerations with their serialised
// fields, so that scenes and templates can hold them, and makes the windows' and dialogs' button
// operations callable by name for ClickCall. Needs the engine's UI types and the foundation's
// settings base registered first.
void RegisterUiTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools
