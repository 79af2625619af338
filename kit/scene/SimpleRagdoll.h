#pragma once

// A simple ragdoll: rigid bodies and colliders under its object that lie still (kinematic bodies,
// colliders off) until Activate, which lets them fall from the pose of a matching skeleton (one
// base part per body, matched by object name under baseTransform) with one push. Set() gathers the
// bodies, colliders and base parts once, when the ragdoll is built.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace HcUtils {

class SimpleRagdoll final : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::Rigidbody>> rigidbodies;
    std::vector<Engine::Handle<Engine::Collider>> colliders;
    Engine::Handle<Engine::Transform> hips;
    Engine::Handle<Engine::Transform> baseTransform;
    std::vector<Engine::Handle<Engine::Transform>> baseBarts;   // entry i: the base part of body i, or none
    bool Active = false;

    // The local position of hips (zero without hips).
    [[nodiscard]] Engine::Vector3 HipsPosition() const;

    // Gathers the active bodies and colliders under the ragdoll, switches every collider off and
    // makes every body kinematic, and matches each body with the first transform under
    // baseTransform (itself included, inactive ones too) of the same object name.
    void Set();
    // Activates the ragdoll's object and its colliders; each body takes its base part's world pose
    // (a body without one keeps its own), stops being kinematic and gets force as an instant change
    // of velocity.
    void Activate(Engine::Vector3 force);
};

}  // namespace HcUtils
