#include "game/player/WellMover.h"

#include "engine/core/Time.h"
#include "game/GameConfig.h"
#include "game/player/PlayerConfig.h"

namespace Pomvale {

void WellMover::Awake() {
    CharacterMover::Awake();
    characterController = FindController();
}

void WellMover::Move(Engine::Vector3 direction) {
    CharacterMover::Move(direction);
    _direction = direction;
    _speed = direction.y * GameConfig<PlayerConfig>().ClimbSpeed;
}

void WellMover::Update() {
    if (IsMoving) {
        MoveBy(characterController.Get(), Engine::Vector3::up * _speed * Engine::Time::deltaTime());
    } else {
        _speed = 0.0f;
    }
}

}  // namespace Pomvale
