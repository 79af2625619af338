#pragma once

// A rigid body: moves its object under gravity and forces at every fixed step and is pushed out of
// the non-trigger colliders it runs into (other bodies share the push by mass). The colliders on its
// object and on children without a body of their own move with it. A kinematic body is not moved
// by physics at all (move it by its transform); others still collide with it. Rotation follows the
// angular velocity but contacts change only the velocity: there is no spin from collisions.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

// How AddForce's vector is taken: Force (newtons) and Acceleration (m/s^2) act over the next fixed
// step; Impulse (newton-seconds) and VelocityChange (m/s) change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
public:
    float mass = 1.0f;        // below 1e-7 (or not a number) counts as 1e-7
    float drag = 0.0f;        // per second: each step scales the velocity by 1 - drag * step
    bool useGravity = true;
    bool isKinematic = false;

    [[nodiscard]] Vector3 velocity() const noexcept { return linearVelocity; }   // world units per second
    void SetVelocity(Vector3 value) noexcept { linearVelocity = value; }
    // Radians per second about the world axes.
    [[nodiscard]] Vector3 angularVelocity() const noexcept { return spin; }
    void SetAngularVelocity(Vector3 value) noexcept { spin = value; }

    // Nothing happens to a kinematic body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The mass the simulation uses (see mass).
    [[nodiscard]] float effectiveMass() const noexcept;

    Vector3 linearVelocity;
    Vector3 spin;
    Vector3 pendingAcceleration;   // from Force and Acceleration, used up by the next fixed step
};

}  // namespace Engine
