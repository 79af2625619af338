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

void RegisterEnginePhysicsTypes(TypeRegistry& registry) {
    // The engine's own types: the platform's code module.
    const TypeRegistry::GroupScope group(registry, "Engine", true);
    if (registry.Find<Collider>() != nullptr) return;
    registry.Class<Collider, Component>("Engine.Collider").Field("isTrigger", &Collider::isTrigger);
    registry.Class<SphereCollider, Collider>("Engine.SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    registry.Class<BoxCollider, Collider>("Engine.BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    registry.Class<CapsuleCollider, Collider>("Engine.CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    registry.Class<CharacterController, Collider>("Engine.CharacterController")
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("skinWidth", &CharacterController::skinWidth);
    // Velocities are run-time state, not scene data.
    registry.Class<Rigidbody, Component>("Engine.Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}

}  // namespace Engine
