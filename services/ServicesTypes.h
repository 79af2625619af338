#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools {

// Registers the device services' and module shells' components, settings assets, records and
// enumerations with their serialised fields, so scenes, templates and settings assets can hold
// them. Needs the engine's types, the foundation's and the toolkit UI's registered first.
void RegisterServicesTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools
