#pragma once

#include "engine/reflect/Fwd.h"

namespace Pomvale {

// The program's one registration list: every layer's types, in layer order except for the game,
// which comes before the framework (see the list). The order is the controllers' discovery order
// and the save schema's type order, so it only ever grows at the place each class belongs.
void RegisterAllTypes(Engine::TypeRegistry& registry);
// The same list after the engine's own (RegisterEngineTypes) and without finishing the registry:
// what a test engine, which registers the engine's list itself, adds to run on the program's own
// list. It starts with the render facility's list, which stands above the engine's.
void RegisterProgramTypes(Engine::TypeRegistry& registry);

}  // namespace Pomvale
