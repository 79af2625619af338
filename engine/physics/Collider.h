#pragma once

// Base of the colliders: a shape on a game object that rigid bodies and character controllers
// collide with, that overlap queries find, and that reports trigger contacts when isTrigger is
// set. Its layer and tag are its object's. The shape follows the object's transform at every query
// (nothing is cached). A collider takes part only while it is enabled and its object is active.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/detail/Shapes.h"

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;   // reports contacts, stops nothing

    // The enabled rigid body on the collider's object or, failing that, the nearest parent that has
    // one; nullptr when there is none.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    [[nodiscard]] Bounds bounds() const;
    // The point of the shape nearest to point (world space): point itself when it is inside.
    [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const;
    // The shape in world space, from the transform as it is now.
    [[nodiscard]] virtual detail::WorldShape worldShape() const = 0;

    // Joins and leaves the physics of the running engine; leaving ends its trigger contacts at once.
    void OnEnable() override final;
    void OnDisable() override final;
};

}  // namespace Engine
