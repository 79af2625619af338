#pragma once

// The well mover: climbs the character straight up or down inside the well, at the steering
// direction's height times PlayerConfig.ClimbSpeed (pushing down climbs down).

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "game/player/CharacterMover.h"

namespace Pomvale {

class WellMover final : public CharacterMover {
public:
    Engine::Handle<Engine::CharacterController> characterController;   // looked up when created
    Engine::Vector3 _direction;

    [[nodiscard]] Pomvale::Area Area() const override { return Pomvale::Area::Well; }

    // The base step; the controller looked up.
    void Awake() override;
    // The base Move; _direction = direction; _speed = direction.y x ClimbSpeed.
    void Move(Engine::Vector3 direction) override;
    // While moving: up x _speed x frame delta; otherwise _speed = 0.
    void Update() override;
};

}  // namespace Pomvale
