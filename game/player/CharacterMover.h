#pragma once

// Base of the player character's two ways of moving, one per area (Area): the character enables
// the mover of the area it is in and disables the other. A disabled mover keeps its state but does
// not run. Both drive the engine's character controller on their object; without one they log
// once and move nothing. Main thread only.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "game/player/Area.h"

namespace Pomvale {

class CharacterMover : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> _transform;   // cached when created
    float _speed = 2.0f;
    bool IsMoving = false;

    // The area this mover serves; None here.
    [[nodiscard]] virtual Pomvale::Area Area() const { return Pomvale::Area::None; }
    // Caches the transform.
    void Awake() override;
    // IsMoving = true; direction is the mover's to read.
    virtual void Move(Engine::Vector3 direction);
    // IsMoving = false, _speed = 0.
    virtual void Stop();

protected:
    // The character controller on this object, looked up when created.
    Engine::Handle<Engine::CharacterController> FindController();
    // controller->Move(motion), or one logged error when there is no controller.
    void MoveBy(Engine::CharacterController* controller, Engine::Vector3 motion);

private:
    bool missingControllerLogged = false;
};

}  // namespace Pomvale
