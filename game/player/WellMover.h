#pragma once

// The well mover: climbs the character straight up or down inside the well, at the steering
// direction's height times PlayerConfig.ClimbSpeed (pushing down climbs down). While it climbs in
// a well, it never takes the character above that well's middle point nor below its bottom point
// (a well without a bottom point bounds the climb only from above); a character already beyond a
// bound is not pulled back, it only stops going further.

#include "engine/base/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "game/depots/Well.h"
#include "game/player/CharacterMover.h"

namespace Pomvale {

class WellMover final : public CharacterMover {
public:
    Engine::Handle<Engine::CharacterController> characterController;   // looked up when created
    Engine::Vector3 _direction;
    Engine::Handle<Pomvale::Well> well;   // the well it climbs in, set as the character climbs in; none: unbounded

    [[nodiscard]] Pomvale::Area Area() const override { return Pomvale::Area::Well; }

    // The base step; the controller looked up.
    void Awake() override;
    // The base Move; _direction = direction; _speed = direction.y x ClimbSpeed.
    void Move(Engine::Vector3 direction) override;
    // While moving: up x _speed x frame delta, held within the well's bounds; otherwise _speed = 0.
    void Update() override;

private:
    // The height change rise cut short at the well's bounds.
    [[nodiscard]] float WithinBounds(float rise) const;
};

}  // namespace Pomvale
