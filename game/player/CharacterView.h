#pragma once

// The player character's look: turns its state into the animator's triggers and parameters and
// shows one of its skin objects. A trigger fires only when the state changes, and a float
// parameter is set only when its value changes, so holding the joystick still fires nothing new;
// the climbing flag is passed on every time it is set. Works without an animator (nothing is
// animated then). Main thread only.

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/player/Area.h"
#include "kit/scene/ISkinSettable.h"

namespace Pomvale {

class CharacterView final : public Engine::Component, public HcUtils::ISkinSettable {
public:
    Engine::Handle<Engine::Animator> animator;
    std::vector<Engine::Handle<Engine::GameObject>> skins;
    CharacterAnimState state = CharacterAnimState::None;

    // - SetIsClimbing: the animator bool "isClimbing", every time.
    // - SetClimbSpeed / SetMoveSpeed: the animator floats "ClimbSpeed" / "MoveSpeed", when the value
    //   differs from the one stored (both 0 at first).
    [[nodiscard]] bool IsClimbing() const noexcept { return isClimbing; }
    void SetIsClimbing(bool value);
    [[nodiscard]] float ClimbSpeed() const noexcept { return climbSpeed; }
    void SetClimbSpeed(float value);
    [[nodiscard]] float MoveSpeed() const noexcept { return moveSpeed; }
    void SetMoveSpeed(float value);

    // When s differs from state: plays it and stores it. Playing fires the animator trigger of the
    // state's name and clears the triggers of the other states still set, so the last state asked
    // for is the one shown; None and Climbing fire nothing and clear nothing.
    void SetState(CharacterAnimState s);
    // Skin object i active only for i = index.
    void SetSkin(int index) override;

private:
    bool isClimbing = false;
    float climbSpeed = 0.0f;
    float moveSpeed = 0.0f;
};

}  // namespace Pomvale
