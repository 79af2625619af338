#include "game/player/SimpleCharacterMover.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/GameConfig.h"
#include "game/player/PlayerConfig.h"

namespace Pomvale {

float SimpleCharacterMover::MaxSpeed() const { return GameConfig<PlayerConfig>().MoveSpeed * speedMultiplier; }

void SimpleCharacterMover::Awake() {
    CharacterMover::Awake();
    _desiredForward = transform().forward();
    _characterController = FindController();
}

void SimpleCharacterMover::Move(Engine::Vector3 direction) {
    CharacterMover::Move(direction);
    _desiredForward = direction;
}

void SimpleCharacterMover::Stop() {
    CharacterMover::Stop();
    _desiredForward = transform().forward();
}

void SimpleCharacterMover::Update() {
    const float delta = Engine::Time::deltaTime();
    Engine::Transform& at = transform();
    if (IsMoving && _desiredForward != Engine::Vector3::zero) {
        const Engine::Quaternion look = Engine::Quaternion::LookRotation(_desiredForward, Engine::Vector3::up);
        at.SetRotation(Engine::Quaternion::Lerp(at.rotation(), look, std::min(1.0f, rotationSpeed * delta)));
    }
    CurrentSpeed = _speed;
    if (IsMoving) {
        MoveBy(_characterController.Get(), at.forward() * _speed * _desiredForward.Magnitude() * delta);
    } else {
        _speed = 0.0f;
    }
    _speed = Engine::Mathf::MoveTowards(_speed, MaxSpeed(), acceleration * delta);
}

}  // namespace Pomvale
