/*
 * Describes the physics components to the type registry: each gets a name, a base class and the
 * fields listed for it. Members left out, such as the character controller's grounded flag and
 * last velocity, are not registered here.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Registration.h"

namespace Engine {

// The group scope is a local object that lives until the function returns, so every registration
// below happens inside it.
void RegisterEnginePhysicsTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    // Registered ahead of the four collider classes that name it as their base. isTrigger is
    // listed here alone, not again under each of them.
    registry.Class<Collider, Component>("Engine.Collider").Field(HT_MEMBER(Collider, isTrigger));
    registry.Class<SphereCollider, Collider>("Engine.SphereCollider")
        .Field(HT_MEMBER(SphereCollider, center))
        .Field(HT_MEMBER(SphereCollider, radius));
    registry.Class<BoxCollider, Collider>("Engine.BoxCollider")
        .Field(HT_MEMBER(BoxCollider, center))
        .Field(HT_MEMBER(BoxCollider, size));
    registry.Class<CapsuleCollider, Collider>("Engine.CapsuleCollider")
        .Field(HT_MEMBER(CapsuleCollider, center))
        .Field(HT_MEMBER(CapsuleCollider, radius))
        .Field(HT_MEMBER(CapsuleCollider, height))
        .Field(HT_MEMBER(CapsuleCollider, direction));
    // Unlike the capsule collider it has no direction to list, since its shape always stands along
    // y.
    registry.Class<CharacterController, Collider>("Engine.CharacterController")
        .Field(HT_MEMBER(CharacterController, center))
        .Field(HT_MEMBER(CharacterController, radius))
        .Field(HT_MEMBER(CharacterController, height))
        .Field(HT_MEMBER(CharacterController, skinWidth));
    // Velocities are run-time state, not scene data.
    registry.Class<Rigidbody, Component>("Engine.Rigidbody")
        .Field(HT_MEMBER(Rigidbody, mass))
        .Field(HT_MEMBER(Rigidbody, drag))
        .Field(HT_MEMBER(Rigidbody, useGravity))
        .Field(HT_MEMBER(Rigidbody, isKinematic));
}

}  // namespace Engine
