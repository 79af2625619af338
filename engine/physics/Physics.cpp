/*
 * Keeps no state: settings and queries go to whichever world is current at the call.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity; }

void Physics::SetGravity(Vector3 value) { PhysicsWorld::Current().gravity = value; }

// A return equal to the size of results can mean that more colliders overlapped than fitted.
int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Handle<Collider>> results, int layerMask) {
    return PhysicsWorld::Current().OverlapSphere(position, radius, results, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
    return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask);
}

}  // namespace Engine
