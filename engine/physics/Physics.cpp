#include "engine/physics/Physics.h"

#include "engine/runtime/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Vector3 Physics::gravity() { return Runtime::Current().physics().gravity; }

void Physics::SetGravity(Vector3 value) { Runtime::Current().physics().gravity = value; }

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Handle<Collider>> results, int layerMask) {
    return Runtime::Current().physics().OverlapSphere(position, radius, results, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
    return Runtime::Current().physics().OverlapSphere(position, radius, layerMask);
}

}  // namespace Engine
