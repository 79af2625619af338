/*
 * Turns forces into velocity, at once or through an acceleration kept for the next fixed step, and
 * lists the body with the physics world while it is enabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

constexpr float smallestMass = 1e-7f;

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        // A force of 10 on mass 2 adds 5; calls before the step add up.
        case ForceMode::Force: pendingAcceleration += force / effectiveMass(); break;
        case ForceMode::Acceleration: pendingAcceleration += force; break;
        case ForceMode::Impulse: linearVelocity += force / effectiveMass(); break;
        case ForceMode::VelocityChange: linearVelocity += force; break;
    }
}

// NaN fails the comparison and also yields the floor, so dividing by the result is never a
// division by zero.
float Rigidbody::effectiveMass() const noexcept { return mass >= smallestMass ? mass : smallestMass; }

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Current().RemoveBody(*this); }

}  // namespace Engine
