#pragma once

// A character controller: an upright capsule that moves only when told to (Move), sliding along the
// non-trigger colliders in its way instead of passing through them, and telling the components of
// its object about every collider it touched. No gravity and no forces act on it. It is a collider
// itself: bodies collide with it, and it and the colliders on its object take part in triggers.
//
// Skin: colliders closer than skinWidth beyond the radius count as touched when the move goes
// towards them, and the controller is kept that far from what it was pushed away from.
//
// Surfaces touched at once give way together (detail/Slide.h), whatever order the scene made them
// in: a corner of two walls stops only the part of a move that goes into both, and keeps the part
// that goes along one of them and away from the other.

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

class CharacterController;

// What OnControllerColliderHit receives; valid for the length of the call.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;            // on the collider's surface, world space
    Vector3 normal;           // of that surface, pointing towards the controller
    Vector3 moveDirection;    // unit direction of the Move call (zero for no motion)
    float moveLength = 0.0f;  // how far that Move had gone when it touched the collider
};

class CharacterController final : public Collider {
public:
    Vector3 center;            // object space
    float radius = 0.5f;       // scales with the larger of the object's x and z scales
    float height = 2.0f;       // end to end, scales with the object's y scale
    float skinWidth = 0.08f;

    // Moves the object by motion (world units), sliding along what is in the way, then calls
    // OnControllerColliderHit on every component of this object once for each collider touched (in
    // the order touched), then updates the trigger contacts of its colliders. An inactive controller
    // or a motion that is not finite logs and does nothing.
    void Move(Vector3 motion);
    // The last Move touched something below the capsule's lower half-sphere centre.
    [[nodiscard]] bool isGrounded() const noexcept { return grounded; }
    // The last Move's displacement over the frame's delta time (zero when no time passed).
    [[nodiscard]] Vector3 velocity() const noexcept { return lastVelocity; }

    [[nodiscard]] detail::WorldShape worldShape() const override;

private:
    friend class PhysicsWorld;

    bool grounded = false;
    Vector3 lastVelocity;
};

}  // namespace Engine
