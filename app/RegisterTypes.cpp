#include "app/RegisterTypes.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/FoundationTypes.h"

namespace Pomvale {

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    HalvernTools::RegisterFoundationTypes(registry);
    registry.Finalize();
}

}  // namespace Pomvale
