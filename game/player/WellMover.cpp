#include "game/player/WellMover.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/GameConfig.h"
#include "game/depots/WaterCanDepot.h"
#include "game/player/CharacterView.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerConfig.h"
#include "kit/depots/IDepot.h"
#include "kit/input/HCJoystick.h"

namespace Pomvale {

void WellMover::Awake() {
    CharacterMover::Awake();
    characterController = FindController();
}

void WellMover::Move(Engine::Vector3 direction) {
    CharacterMover::Move(direction);
    _direction = direction;
    if (direction.y <= 0.0f) upHeldSinceTheGarden = false;
    // Up climbs him out: the drag that walked him in, still held up, would take him straight out
    // again before his can was filled.
    _speed = upHeldSinceTheGarden ? 0.0f : direction.y * GameConfig<PlayerConfig>().ClimbSpeed;
}

void WellMover::Stop() {
    CharacterMover::Stop();
    upHeldSinceTheGarden = false;
}

void WellMover::Update() {
    if (IsMoving) {
        MoveBy(characterController.Get(), Engine::Vector3::up * WithinBounds(_speed * Engine::Time::deltaTime()));
    } else {
        _speed = 0.0f;
        // The well's water rises again as the well refills: standing still, he rides up on it
        // rather than being left under it. A climb moves him by its own way, through the curb.
        if (!Climbing()) MoveBy(characterController.Get(), Engine::Vector3::zero);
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

// --- Section: the well visit ---

// Its messages name the character, whose visit it is.

bool WellMover::Climbing() const noexcept { return climbStep.IsActive(); }

void WellMover::ClimbIn(PlayerCharacter& character, Pomvale::Well& shaft) {
    // A second climb would run over the first, and the one that ends last would leave him in its
    // area wherever the other had taken him.
    if (character.activeArea != Pomvale::Area::Garden || Climbing()) return;
    Engine::Transform* middle = shaft.GetMiddle();
    Engine::Transform* entrance = shaft.GetEntrance();
    if (middle == nullptr || entrance == nullptr || shaft.GetExit() == nullptr) {
        Engine::Log::Error("PlayerCharacter: the well '%s' lacks its middle, entrance or exit point; nobody climbs in",
                           shaft.gameObject().name().c_str());
        return;
    }
    if (shaft.GetBottom() == nullptr) {
        Engine::Log::Warning(
            "PlayerCharacter: the well '%s' has no bottom point; only what is in the way ends the climb down",
            shaft.gameObject().name().c_str());
    }
    well = &shaft;
    if (CharacterView* view = character.view.Get()) view->SetIsClimbing(true);
    character.activeArea = Pomvale::Area::None;
    character.StopMover();
    character.SetCanControl(false);
    character.SetViewState(CharacterAnimState::StartClimbing);
    if (CharacterView* view = character.view.Get()) view->SetClimbSpeed(0.5f);
    MoveThrough(character, *middle, 0.3f, entrance, 0.7f, &WellMover::Entered);
    climbTurn = Engine::TweenRotation(character.transform(), entrance->eulerAngles(), 0.8f);
    character.ShowBasket(false);
}

void WellMover::Entered(PlayerCharacter& character) {
    if (CharacterView* view = character.view.Get()) view->SetClimbSpeed(0.0f);
    Engine::Log::Info("Enter Well");
    // The steering is off during the climb, so its end is seen here: the finger still down and up.
    const HcUtils::HCJoystick* stick = HcUtils::HCJoystick::instance();
    upHeldSinceTheGarden = stick != nullptr && stick->isDragging() && stick->dragDir.y > 0.0f;
    character.ChangeArea(Pomvale::Area::Well);
    character.SetCanControl(true);
}

void WellMover::ClimbOut(PlayerCharacter& character, Pomvale::Well& shaft) {
    if (character.activeArea != Pomvale::Area::Well || Climbing()) return;
    Engine::Transform* middle = shaft.GetMiddle();
    Engine::Transform* exit = shaft.GetExit();
    if (middle == nullptr || exit == nullptr) {
        Engine::Log::Error("PlayerCharacter: the well '%s' lacks its middle or exit point; nobody climbs out",
                           shaft.gameObject().name().c_str());
        return;
    }
    character.activeArea = Pomvale::Area::None;
    character.StopMover();
    character.SetCanControl(false);
    character.SetViewState(CharacterAnimState::EndClimbing);
    MoveThrough(character, *middle, 0.4f, exit, 0.6f, &WellMover::Left);
}

void WellMover::Left(PlayerCharacter& character) {
    if (CharacterView* view = character.view.Get()) view->SetIsClimbing(false);
    character.SetViewState(CharacterAnimState::Idle);
    character.ChangeArea(Pomvale::Area::Garden);
    character.SetCanControl(true);
    if (CharacterView* view = character.view.Get()) view->SetClimbSpeed(0.0f);
    character.ShowBasket(PlayerCharacter::CanUseBasket());
}

void WellMover::CancelClimb() {
    climbStep.Kill();
    climbTurn.Kill();
}

void WellMover::MoveThrough(PlayerCharacter& character, Engine::Transform& first, float firstSeconds,
                            Engine::Handle<Engine::Transform> second, float secondSeconds,
                            void (WellMover::*done)(PlayerCharacter&)) {
    // Each step goes on only while both the mover and its character are there.
    const Engine::Handle<WellMover> self(this);
    const Engine::Handle<PlayerCharacter> climber(&character);
    const auto secondStep = [self, climber, second, secondSeconds, done] {
        WellMover* mover = self.Get();
        PlayerCharacter* moved = climber.Get();
        if (mover == nullptr || moved == nullptr) return;
        const Engine::Transform* point = second.Get();
        const Engine::Vector3 to = point != nullptr ? point->position() : moved->transform().position();
        const auto arrive = [self, climber, done] {
            WellMover* arrivedMover = self.Get();
            PlayerCharacter* arrived = climber.Get();
            if (arrivedMover != nullptr && arrived != nullptr) (arrivedMover->*done)(*arrived);
        };
        mover->climbStep = Engine::TweenPosition(moved->transform(), to, secondSeconds).OnComplete(arrive);
    };
    climbStep = Engine::TweenPosition(character.transform(), first.position(), firstSeconds).OnComplete(secondStep);
}

void WellMover::FillCan(PlayerCharacter& character, Engine::GameObject& water) {
    WaterCanDepot* can = character.canDepot.Get();
    HcUtils::IDepot* source = character.depotScan.DepotOn<HcUtils::IDepot>(water);
    // Not kept: while it runs both depots are locked and further asks are refused.
    if (can != nullptr && source != nullptr) static_cast<void>(source->Transfer(*can, HcUtils::ResourceType::Default));
}

}  // namespace Pomvale
