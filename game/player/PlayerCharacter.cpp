/*
 * Turns drags, trigger touches and a repeating depot scan into the character's walking, climbing,
 * digging and trading. Drags go to the mover of the active area and to the view, while activeArea
 * also decides whether a touch of the well means climbing in or out. Awake must collect the movers
 * before an area is chosen, and Start restores the basket before the scan begins. Two fields
 * bridge work that takes time: basketShown holds the latest wish while a transfer delays the
 * hiding, and digs lets a waiting dig notice that it is outdated. StartAgain brings all of this
 * back to its beginning when a world is inited.
 */
#include "game/player/PlayerCharacter.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tasks/Awaitables.h"
#include "game/GameConfig.h"
#include "game/GardenTags.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlot.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerConfig.h"
#include "game/player/WellMover.h"
#include "kit/effects/EffectsManager.h"
#include "kit/input/HCJoystick.h"
#include "kit/scene/CameraSwitch.h"

namespace Pomvale {

namespace {

using Engine::Vector3;
using HcUtils::IDepot;

// Looked up at each use and null without a root, which CanUseCan and CanUseBasket turn into false,
// so both tools stay hidden.
PlayerCharacterController* Character() {
    PomvaleRoot* root = PomvaleRoot::instance();
    return root != nullptr ? root->character : nullptr;
}

PomvaleMoneyController* MoneyController() {
    PomvaleRoot* root = PomvaleRoot::instance();
    return root != nullptr ? root->money : nullptr;
}

// Runs step; a failure is logged, so the routine around it goes on.
template <class F>
void Logged(F&& step) {
    // Only exceptions derived from std::exception are caught; anything else still leaves this
    // function.
    try {
        step();
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

}  // namespace

// --- Section: money and unlock flags ---

double PlayerCharacter::Money() const {
    const PomvaleMoneyController* money = MoneyController();
    return money != nullptr ? money->Money() : 0.0;
}

void PlayerCharacter::SetMoney(double value) {
    PomvaleMoneyController* money = MoneyController();
    if (money == nullptr) {
        Engine::Log::Error("PlayerCharacter: no money controller; the money stays as it is");
        return;
    }
    money->SetMoney(value);
}

bool PlayerCharacter::CanUseCan() {
    PlayerCharacterController* character = Character();
    return character != nullptr && character->CanUseCan();
}

bool PlayerCharacter::CanUseBasket() {
    PlayerCharacterController* character = Character();
    return character != nullptr && character->CanUseBasket();
}

// --- Section: steering ---

void PlayerCharacter::OnDragged(Engine::Vector2 dir) {
    if (activeArea == Area::Well) {
        // Only the vertical part of the drag counts in the well, and its sign is kept, so the view
        // gets a negative climb speed for a downward drag.
        Move({0.0f, dir.y, 0.0f});
        if (CharacterView* shown = view.Get()) shown->SetClimbSpeed(dir.y);
        return;
    }
    // In Area::None, while a climbing choreography runs, drags are dropped.
    if (activeArea != Area::Garden) return;
    Vector3 forward = Vector3::forward;
    if (const HcUtils::CameraSwitch* rig = HcUtils::CameraSwitch::instance()) {
        forward = rig->transform().forward();
    } else if (!missingCameraLogged) {
        missingCameraLogged = true;
        Engine::Log::Error(
            "PlayerCharacter: no camera switch in the scene; steering is taken along the world's forward");
    }
    // Not normalised: a camera looking down steers with a shorter forward, as it always has.
    forward = Vector3::ProjectOnPlane(forward, Vector3::up);
    // The drag's angle from screen-up turns the flattened camera forward about the vertical: a
    // drag of (0, 1) keeps that forward, and (1, 0) turns it by a quarter.
    const Vector3 heading =
        Engine::Quaternion::AngleAxis(Engine::Vector2::SignedAngle(dir, Engine::Vector2::up), Vector3::up) * forward;
    const HcUtils::HCJoystick* stick = HcUtils::HCJoystick::instance();
    // With a joystick in the scene its own drag length sets the strength, and dir gives only the
    // angle.
    const float push = stick != nullptr ? stick->dragDir.Magnitude() : dir.Magnitude();
    Move(heading * push);
    // Only the animation is clamped: a push of 0.1 still reaches the mover as 0.1 but is shown at
    // 0.3.
    if (CharacterView* shown = view.Get()) shown->SetMoveSpeed(std::clamp(push, 0.3f, 1.0f));
}

void PlayerCharacter::OnDragEnded() { Stop(); }

// No state is kept here; subscribers are told each time, even when the value is the same as
// before.
void PlayerCharacter::SetCanControl(bool value) { canControlChanged.Invoke(value); }

void PlayerCharacter::Move(Vector3 v) {
    if (CharacterMover* mover = activeMover.Get()) mover->Move(v);
    // Limited to the garden so that moving in the well does not replace the climbing animation
    // with walking.
    if (activeArea == Area::Garden) SetViewState(CharacterAnimState::Move);
}

void PlayerCharacter::Stop() {
    StopMover();
    if (CharacterView* shown = view.Get()) shown->SetClimbSpeed(0.0f);
    if (activeArea == Area::Garden) SetViewState(CharacterAnimState::Idle);
}

// Leaves the view alone, so Digging can halt the mover and go straight to the Dig state without
// passing through Idle, as Stop would.
void PlayerCharacter::StopMover() {
    if (CharacterMover* mover = activeMover.Get()) mover->Stop();
}

void PlayerCharacter::SetViewState(CharacterAnimState state) {
    if (CharacterView* shown = view.Get()) shown->SetState(state);
}

void PlayerCharacter::ChangeArea(Area a) {
    // Asking for the current area changes no mover. Otherwise each live mover is enabled or
    // disabled by its area; if several serve the new one, all of them run but only the last
    // receives Move and Stop.
    if (a != activeArea) {
        activeMover.Reset();
        for (const Engine::Handle<CharacterMover>& handle : movers) {
            CharacterMover* mover = handle.Get();
            if (mover == nullptr) continue;
            const bool serves = mover->Area() == a;
            mover->SetEnabled(serves);
            if (serves) activeMover = mover;
        }
    }
    activeArea = a;
}

// --- Section: can and basket ---

void PlayerCharacter::ShowCan(bool show) {
    WaterCanDepot* can = canDepot.Get();
    if (can == nullptr) return;
    // Unlocked whether shown or hidden; unlike the basket, the can is not locked when it is put
    // away.
    can->Unlock();
    can->gameObject().SetActive(show);
}

void PlayerCharacter::ShowBasket(bool show) {
    // Stored before the transfer is looked at, because OnBasketTransferFinished reads it at the
    // end: a hide followed by a show during the same transfer leaves the basket visible.
    basketShown = show;
    if (BasketInTransfer()) {
        // The transfer ends with its fired units landed; OnBasketTransferFinished hides the basket
        // then when it is still meant to be hidden. Until then the transfer keeps both depots locked.
        if (!show && depotScan.transPair->CanBeInterrupted()) depotScan.transPair->Interrupt();
        // Only the visibility changes here; the lock belongs to the running transfer, so Unlock is
        // not called.
        if (show) ApplyBasketShown();
        return;
    }
    ApplyBasketShown();
    if (BasketDepot* basket = basketDepot.Get()) {
        if (show) {
            basket->Unlock();
        } else {
            basket->Lock();
        }
    }
}

void PlayerCharacter::ApplyBasketShown() {
    if (BasketDepot* basket = basketDepot.Get()) basket->gameObject().SetActive(basketShown);
}

bool PlayerCharacter::BasketInTransfer() const {
    const BasketDepot* basket = basketDepot.Get();
    const std::shared_ptr<HcUtils::TransferPair>& running = depotScan.transPair;
    // The scan keeps its last pair after that transfer has ended, so Active must be asked as well
    // as Contains.
    return basket != nullptr && running != nullptr && running->Active() && running->Contains(*basket);
}

void PlayerCharacter::OnBasketTransferFinished() {
    // Does the hiding and locking that ShowBasket(false) had to put off; a basket meant to be
    // visible needs nothing.
    if (basketShown) return;
    if (BasketDepot* basket = basketDepot.Get()) {
        basket->gameObject().SetActive(false);
        basket->Lock();
    }
}

// --- Section: the depot scan ---

void PlayerCharacter::TryTransfer(IDepot& from, IDepot& to) { depotScan.TryTransfer(from, to); }

Engine::Task<void> PlayerCharacter::ScanRoutine() {
    co_await Engine::CancelWhenDead(this);
    // Read once, so a later change of the interval has no effect on a running routine.
    const float interval = GameConfig<PlayerConfig>().ScanningInterval;
    // Written as a negation so that NaN, like zero and negative values, also falls back to
    // scanning every frame.
    const bool everyFrame = !(interval > 0.0f);
    if (everyFrame)
        Engine::Log::Warning("PlayerCharacter: ScanningInterval %g is not above 0; the depots are scanned every frame",
                             interval);
    // The loop has no exit of its own and relies on CancelWhenDead to end with the character. Each
    // pass waits first, so the first scan comes one interval after Start.
    while (true) {
        if (everyFrame) {
            co_await Engine::NextFrame();
        } else {
            co_await Engine::WaitForSeconds(interval);
        }
        // One broken scan must not end the scanning for good.
        Logged([this] { depotScan.Scan(transform().position(), canDepot.Get(), basketDepot.Get()); });
    }
}

// --- Section: digging and the well ---

void PlayerCharacter::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.gameObject();
    if (object.CompareTag(GardenTags::well)) {
        Well* well = object.GetComponent<Well>();
        if (well == nullptr) {
            Engine::Log::Error("PlayerCharacter: '%s' is tagged '%s' but has no well", object.name().c_str(),
                               GardenTags::well);
            return;
        }
        // One trigger serves both directions. In Area::None neither branch applies, so touching it
        // again in the middle of a climb starts no second climb.
        if (activeArea == Area::Well) {
            LeaveWell(*well);
        } else if (activeArea == Area::Garden) {
            EnterWell(*well);
        }
    } else if (object.CompareTag(GardenTags::digTarget)) {
        // The same touch reaches the character once per collider of its own; the first one digs.
        if (!object.activeInHierarchy()) return;
        PlantSlot* bed = object.GetComponentInParent<PlantSlot>();
        if (bed == nullptr) {
            Engine::Log::Error("PlayerCharacter: the dig target '%s' belongs to no bed", object.name().c_str());
            return;
        }
        // Switched off before the dig starts, so a further touch by another of the character's
        // colliders fails the activeInHierarchy check above.
        object.SetActive(false);
        Engine::StartDetached(Digging(bed));
    }
}

// Control is off from the dig target's touch until 2.5 s later; a dig whose bed fails still gives
// control back, and a dig a new world has counted past ends early.
Engine::Task<void> PlayerCharacter::Digging(Engine::Handle<PlantSlot> bed) {
    co_await Engine::CancelWhenDead(this);
    // Each dig remembers its own number: if this one is 4 and StartAgain raises digs to 5 during a
    // wait, the comparison afterwards ends it before it touches the new world. A later dig
    // outdates an earlier one in the same way.
    const int dig = ++digs;
    ShowBasket(false);
    SetCanControl(false);
    StopMover();
    SetViewState(CharacterAnimState::Dig);
    if (const PlantSlot* target = bed.Get()) {
        const Vector3 bedAt = target->transform().position();
        if (HcUtils::EffectsManager* effects = HcUtils::EffectsManager::instance())
            effects->PlayDustEffect(bedAt + Vector3::up * 0.1f);
        Vector3 towards = bedAt - transform().position();
        // Flattened so that he turns only about the vertical and does not tilt towards the bed.
        // Standing exactly above its position leaves a zero vector, which has no direction to look
        // in, hence the length check.
        towards.y = 0.0f;
        if (towards.sqrMagnitude() > 0.0f)
            transform().SetRotation(Engine::Quaternion::LookRotation(towards, Vector3::up));
    }
    co_await Engine::WaitForSeconds(2.0f);
    if (dig != digs) co_return;
    // The bed is held by handle and looked up again after the wait; if it is gone, only Activate
    // is skipped and the rest still runs.
    Logged([&bed] {
        if (PlantSlot* dug = bed.Get()) dug->Activate();
    });
    SetViewState(CharacterAnimState::Idle);
    Logged([this] { Digged.Invoke(); });
    // Asked after Activate and Digged, so anything they changed about which tools may be used
    // already counts.
    ShowCan(CanUseCan());
    ShowBasket(CanUseBasket());
    co_await Engine::WaitForSeconds(0.5f);
    // Checked again because a new world may have begun during the last half second; StartAgain has
    // then given control back itself.
    if (dig != digs) co_return;
    SetCanControl(true);
}

WellMover* PlayerCharacter::Climber() const {
    WellMover* last = nullptr;
    for (const Engine::Handle<CharacterMover>& handle : movers) {
        // An empty handle casts to null and is skipped; with several well movers the last one is
        // used.
        if (auto* climber = dynamic_cast<WellMover*>(handle.Get())) last = climber;
    }
    return last;
}

void PlayerCharacter::EnterWell(Well& well) {
    if (WellMover* climber = Climber()) {
        climber->ClimbIn(*this, well);
    } else {
        Engine::Log::Error("PlayerCharacter: no well mover on '%s'; nobody climbs in", gameObject().name().c_str());
    }
}

void PlayerCharacter::LeaveWell(Well& well) {
    if (WellMover* climber = Climber()) {
        climber->ClimbOut(*this, well);
    } else {
        Engine::Log::Error("PlayerCharacter: no well mover on '%s'; nobody climbs out", gameObject().name().c_str());
    }
}

void PlayerCharacter::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
    // Contacts with anything but the well's depot are ignored. Filling needs no mover instance, so
    // it does not depend on Climber finding one.
    if (hit.collider == nullptr || !hit.collider->gameObject().CompareTag(GardenTags::wellDepot)) return;
    WellMover::FillCan(*this, hit.collider->gameObject());
}

// --- Section: life cycle ---

void PlayerCharacter::Awake() {
    ComponentHasInstance<PlayerCharacter>::Awake();
    // The pose and the can's water are recorded before play changes them; StartAgain returns to
    // exactly these values.
    startPosition = transform().position();
    startRotation = transform().rotation();
    if (const WaterCanDepot* can = canDepot.Get()) startCanWater = can->Amount();
    // Rebuilt before ChangeArea, which picks the active mover from this list.
    movers.clear();
    for (CharacterMover* mover : gameObject().GetComponents<CharacterMover>()) movers.emplace_back(mover);
    ChangeArea(Area::Garden);
    Subscribe();
}

void PlayerCharacter::Subscribe() {
    if (BasketDepot* basket = basketDepot.Get()) {
        // Remembered apart from basketDepot, so OnDestroy stops the saving of the basket
        // subscribed to here even if basketDepot has been set to another since.
        subscribedBasket = basket;
        basketFilled =
            basket->Filled.Connect(this, [](PlayerCharacter& character) { character.FilledBasket.Invoke(); });
        basketFinished = basket->TransferFinished.Connect(this, &PlayerCharacter::OnBasketTransferFinished);
    }
    if (WaterCanDepot* can = canDepot.Get()) {
        canFilled = can->Filled.Connect(this, [](PlayerCharacter& character) { character.FilledCan.Invoke(); });
        canDepleted = can->Depleted.Connect(this, [](PlayerCharacter& character) { character.CanDepleted.Invoke(); });
    }
}

void PlayerCharacter::Start() {
    if (!canDepot) Engine::Log::Error("PlayerCharacter: no watering can (canDepot) is set; it waters nothing");
    if (!basketDepot) Engine::Log::Error("PlayerCharacter: no basket (basketDepot) is set; it harvests nothing");
    if (!view) Engine::Log::Error("PlayerCharacter: no character view (view) is set; it is not animated");
    // The saved fruit is back before ShowBasket settles visibility and lock, and before the first
    // scan can trade with the basket.
    if (BasketDepot* basket = basketDepot.Get()) basket->RestoreSaved();
    ShowBasket(CanUseBasket());
    ShowCan(CanUseCan());
    SetCanControl(true);
    scanning = ScanRoutine();
    if (PomvaleRoot* root = PomvaleRoot::instance())
        worldInited = root->onWorldInited.Connect(this, &PlayerCharacter::StartAgain);
}

void PlayerCharacter::StartAgain() {
    // Outdates a dig that is still waiting, so it cannot activate its bed or switch the tools
    // after the reset.
    ++digs;
    if (WellMover* climber = Climber()) climber->CancelClimb();
    // The world's transfers have ended with it; what the scan kept of them is let go.
    depotScan.transPair = nullptr;
    transform().SetPosition(startPosition);
    transform().SetRotation(startRotation);
    // Comes before ChangeArea, which may replace activeMover and would then leave the old area's
    // mover unstopped.
    StopMover();
    ChangeArea(Area::Garden);
    if (CharacterView* shown = view.Get()) {
        shown->SetIsClimbing(false);
        shown->SetClimbSpeed(0.0f);
    }
    SetViewState(CharacterAnimState::Idle);
    if (WaterCanDepot* can = canDepot.Get()) can->SetAmount(startCanWater);
    // Emptied unit by unit, then set to zero, so the saved fruit goes into an empty basket. The
    // loop relies on Spend removing what GetNextResource returned.
    if (BasketDepot* basket = basketDepot.Get()) {
        while (basket->GetNextResource() != nullptr) static_cast<void>(basket->Spend());
        basket->SetAmount(0);
        basket->RestoreSaved();
    }
    // With transPair let go above, BasketInTransfer is false, so visibility and lock are both
    // settled at once.
    ShowBasket(CanUseBasket());
    ShowCan(CanUseCan());
    SetCanControl(true);
}

void PlayerCharacter::OnDestroy() {
    // Disconnected first, so neither the root nor the depots call into the character from here on.
    worldInited.Reset();
    basketFilled.Reset();
    basketFinished.Reset();
    canFilled.Reset();
    canDepleted.Reset();
    if (BasketDepot* basket = subscribedBasket.Get()) basket->StopSaving();
}

}  // namespace Pomvale
