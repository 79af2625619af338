#include "app/RegisterTypes.h"

#include "ECSGame/ECSGameTypes.h"
#include "debug/DebugTypes.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "kit/KitTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace Pomvale {

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Engine::RegisterEngineUiTypes(registry);
    Engine::RegisterEngineRenderTypes(registry);
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    HalvernTools::ECSGame::RegisterECSGameTypes(registry);
    HcUtils::RegisterKitTypes(registry);
    HalvernTools::DebugTools::RegisterDebugTypes(registry);
    registry.Finalize();
}

}  // namespace Pomvale
