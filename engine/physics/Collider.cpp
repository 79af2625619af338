/*
 * Answers spatial questions from a world shape built afresh on each call, and ties membership of
 * the physics world to being enabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    return body != nullptr && body->enabled() ? body : nullptr;
}

Bounds Collider::bounds() const { return detail::ShapeBounds(worldShape()); }

Vector3 Collider::ClosestPoint(Vector3 point) const { return detail::ClosestPoint(worldShape(), point); }

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

// The world current here has to be the one that OnEnable joined.
void Collider::OnDisable() { PhysicsWorld::Current().RemoveCollider(*this); }

}  // namespace Engine
