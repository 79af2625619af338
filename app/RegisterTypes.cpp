#include "app/RegisterTypes.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace Pomvale {

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    registry.Finalize();
}

}  // namespace Pomvale
