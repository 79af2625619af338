#include "app/RegisterTypes.h"

#include "ECSGame/ECSGameTypes.h"
#include "debug/DebugTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/EngineTypes.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/debug/GameDebugTypes.h"
#include "kit/KitTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace Pomvale {

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    RegisterProgramTypes(registry);
    registry.Finalize();
}

void RegisterProgramTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineRenderTypes(registry);
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    // The game comes before the framework and the kit's classes: its saved components lead the
    // save schema, its enumerations follow the kit's resource kinds, and its controllers come first
    // in the root's update order. Bases registered later are resolved by Finalize.
    HcUtils::RegisterKitEnums(registry);
    Pomvale::RegisterGameTypes(registry);
    HalvernTools::ECSGame::RegisterECSGameTypes(registry);
    HcUtils::RegisterKitClasses(registry);
    HalvernTools::DebugTools::RegisterDebugTypes(registry);
    Pomvale::RegisterGameDebugTypes(registry);
}

}  // namespace Pomvale
