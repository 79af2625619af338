#include "game/player/WellMover.h"

#include <algorithm>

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
        MoveBy(characterController.Get(), Engine::Vector3::up * WithinBounds(_speed * Engine::Time::deltaTime()));
    } else {
        _speed = 0.0f;
    }
}

float WellMover::WithinBounds(float rise) const {
    const Pomvale::Well* shaft = well.Get();
    if (shaft == nullptr) return rise;
    const float height = transform().position().y;
    if (const Engine::Transform* top = shaft->GetMiddle(); top != nullptr && rise > 0.0f) {
        return std::min(rise, std::max(0.0f, top->position().y - height));
    }
    if (const Engine::Transform* bottom = shaft->GetBottom(); bottom != nullptr && rise < 0.0f) {
        return std::max(rise, std::min(0.0f, bottom->position().y - height));
    }
    return rise;
}

}  // namespace Pomvale
