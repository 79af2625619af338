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
        WalkAlongWalls(at.forward() * _speed * _desiredForward.Magnitude() * delta);
    } else {
        _speed = 0.0f;
    }
    _speed = Engine::Mathf::MoveTowards(_speed, MaxSpeed(), acceleration * delta);
}

void SimpleCharacterMover::WalkAlongWalls(Engine::Vector3 motion) {
    const Engine::Vector3 start = transform().position();
    MoveBy(_characterController.Get(), motion);
    // The move ran the controller's hooks: this mover may have been switched off (into the well)
    // or its controller taken away.
    Engine::CharacterController* controller = _characterController.Get();
    if (controller == nullptr || !isActiveAndEnabled()) return;
    const Engine::Vector3 wanted{motion.x, 0.0f, motion.z};
    Engine::Vector3 moved = transform().position() - start;
    moved.y = 0.0f;
    const float want = wanted.Magnitude();
    const float got = moved.Magnitude();
    if (!(want > 0.0f) || !(got > 0.0f) || got >= want * 0.99f) return;
    // Held back by a wall, the controller keeps the push's part along it: got / want is the sine
    // of the angle between the push and the wall's normal. Moved against the push (pushed back out
    // of something) shows no way along anything.
    if (Engine::Vector3::Dot(moved, wanted) <= 0.0f) return;
    const float pace = std::min(1.0f, 3.0f * got / want);
    const float more = pace * want - got;
    if (more > 0.0f) MoveBy(controller, moved.normalized() * more);
}

}  // namespace Pomvale
