#pragma once

// The garden mover: turns the character towards the steering direction and walks it forward,
// accelerating towards its top speed (PlayerConfig.MoveSpeed x speedMultiplier). The length of the
// steering direction scales the walk (a half-pushed joystick walks half as far). Stopping drops the
// speed at once; the next walk starts again from about one frame's worth of acceleration.
//
// A walk that meets a wall at a slant goes on along it at most of its pace, not only at the part
// of the push that lies along the wall: a push a little off head-on into the side of the stall
// would otherwise creep along it as if he stood still. Only a push within a few degrees of
// head-on loses its pace (see WalkAlongWalls).

#include "engine/base/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "game/player/CharacterMover.h"

namespace Pomvale {

class SimpleCharacterMover final : public CharacterMover {
public:
    Engine::Handle<Engine::CharacterController> _characterController;   // looked up when created
    Engine::Vector3 _desiredForward;
    float CurrentSpeed = 0.0f;
    float rotationSpeed = 360.0f;
    float acceleration = 5.0f;      // units per second squared
    float speedMultiplier = 1.0f;

    [[nodiscard]] Pomvale::Area Area() const override { return Pomvale::Area::Garden; }
    [[nodiscard]] float MaxSpeed() const;

    // The base step; _desiredForward = the object's forward; the controller looked up.
    void Awake() override;
    // The base Move; _desiredForward = direction (its length is the joystick's push).
    void Move(Engine::Vector3 direction) override;
    // The base Stop; _desiredForward = the object's forward.
    void Stop() override;
    // Turn, walk, accelerate (see the header comment).
    void Update() override;

private:
    // Moves the controller by motion; where a wall held part of it back, the part it let through
    // shows the way along the wall, and the walk goes on that way up to
    // min(1, 3 x sin(angle off head-on)) of the motion's length.
    void WalkAlongWalls(Engine::Vector3 motion);
};

}  // namespace Pomvale
