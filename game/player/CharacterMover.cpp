/*
 * Keeps the moving flag and the speed, and hands motion to a character controller; the base Move
 * only raises the flag and displaces nothing.
 */
#include "game/player/CharacterMover.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Pomvale {

void CharacterMover::Awake() { _transform = &transform(); }

void CharacterMover::Move(Engine::Vector3 /*direction*/) { IsMoving = true; }

void CharacterMover::Stop() {
    IsMoving = false;
    _speed = 0.0f;
}

Engine::Handle<Engine::CharacterController> CharacterMover::FindController() {
    return GetComponent<Engine::CharacterController>();
}

void CharacterMover::MoveBy(Engine::CharacterController* controller, Engine::Vector3 motion) {
    if (controller != nullptr) {
        controller->Move(motion);
        return;
    }
    // Nothing clears this flag, so repeated calls without a controller log one error per mover.
    if (missingControllerLogged) return;
    missingControllerLogged = true;
    Engine::Log::Error("CharacterMover: '%s' has no character controller to move", gameObject().name().c_str());
}

}  // namespace Pomvale
