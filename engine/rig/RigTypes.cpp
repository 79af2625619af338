/*
 * Describes the rig's two components to the type registry, inside one group scope that lasts until
 * the function returns.
 */
#include "engine/rig/RigTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"

namespace Engine {

void RegisterEngineRigTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // Only the follow target is registered as a field; the measured offset is not.
    registry.Class<VirtualCamera, Component>("Engine.VirtualCamera").Field(HT_MEMBER(VirtualCamera, follow));
    registry.Class<CameraBrain, Component>("Engine.CameraBrain");
}

}  // namespace Engine
