#include "game/player/CharacterView.h"

namespace Pomvale {

namespace {

// The trigger a state fires; nullptr for None and Climbing.
const char* TriggerOf(CharacterAnimState s) {
    switch (s) {
        case CharacterAnimState::Idle: return "Idle";
        case CharacterAnimState::Move: return "Move";
        case CharacterAnimState::StartClimbing: return "StartClimbing";
        case CharacterAnimState::EndClimbing: return "EndClimbing";
        case CharacterAnimState::Dig: return "Dig";
        case CharacterAnimState::None:
        case CharacterAnimState::Climbing: break;
    }
    return nullptr;
}

}  // namespace

void CharacterView::SetIsClimbing(bool value) {
    isClimbing = value;
    if (Engine::Animator* animated = animator.Get()) animated->SetBool("isClimbing", value);
}

void CharacterView::SetClimbSpeed(float value) {
    if (value == climbSpeed) return;
    climbSpeed = value;
    if (Engine::Animator* animated = animator.Get()) animated->SetFloat("ClimbSpeed", value);
}

void CharacterView::SetMoveSpeed(float value) {
    if (value == moveSpeed) return;
    moveSpeed = value;
    if (Engine::Animator* animated = animator.Get()) animated->SetFloat("MoveSpeed", value);
}

void CharacterView::SetState(CharacterAnimState s) {
    if (s == state) return;
    const char* trigger = TriggerOf(s);
    if (Engine::Animator* animated = animator.Get(); animated != nullptr && trigger != nullptr) {
        // States asked for earlier since the animator's last update are dropped: the animator tries
        // its transitions in its own order, so a stale trigger left set could be taken after this
        // one (a drag that starts and ends within a frame would leave him walking in place).
        for (const CharacterAnimState other :
             {CharacterAnimState::Idle, CharacterAnimState::Move, CharacterAnimState::StartClimbing,
              CharacterAnimState::EndClimbing, CharacterAnimState::Dig}) {
            if (other != s && animated->IsTriggerSet(TriggerOf(other))) animated->ResetTrigger(TriggerOf(other));
        }
        animated->SetTrigger(trigger);
    }
    state = s;
}

void CharacterView::SetSkin(int index) {
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (Engine::GameObject* skin = skins[i].Get()) skin->SetActive(static_cast<int>(i) == index);
    }
}

}  // namespace Pomvale
