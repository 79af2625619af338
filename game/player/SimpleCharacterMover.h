#pragma once

// The garden mover: turns the character towards the steering direction and walks it forward,
// accelerating towards its top speed (PlayerConfig.MoveSpeed x speedMultiplier). The length of the
// steering direction scales the walk (a half-pushed joystick walks half as far). Stopping drops the
// speed at once; the next walk starts again from about one frame's worth of acceleration.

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
};

}  // namespace Pomvale
