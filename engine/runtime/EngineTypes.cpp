/*
 * Hands one registry through the facilities' lists in turn. The order of these calls decides the
 * order of registration, so a new facility's list needs a deliberate place among them.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/AssetsTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/rig/RigTypes.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterEngineCoreTypes(registry);
    RegisterEnginePhysicsTypes(registry);
    RegisterEngineAssetsTypes(registry);
    RegisterEngineAnimationTypes(registry);
    RegisterEngineGraphicsTypes(registry);
    RegisterEngineUiTypes(registry);
    RegisterEngineRigTypes(registry);
}

}  // namespace Engine
