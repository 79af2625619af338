#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Pomvale {

// The program's one registration list: every layer's types, in layer order. The order is the
// controllers' discovery order and the save schema's type order, so it only ever grows at the place
// each class belongs.
void RegisterAllTypes(Engine::TypeRegistry& registry);

}  // namespace Pomvale
