#include "game/player/PlayerCharacter.h"

#include <algorithm>
#include <exception>
#include <span>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlot.h"
#include "game/depots/ScalesDepot.h"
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
using HcUtils::ResourceType;

// The best distance a scan starts from: a nearer hit replaces it only when strictly nearer.
constexpr float farthestHit = 100500.0f;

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
        Move({0.0f, dir.y, 0.0f});
        if (CharacterView* shown = view.Get()) shown->SetClimbSpeed(dir.y);
        return;
    }
    if (activeArea != Area::Garden) return;
    Vector3 forward = Vector3::forward;
    if (const HcUtils::CameraSwitch* rig = HcUtils::CameraSwitch::instance()) {
        forward = rig->transform().forward();
    } else if (!missingCameraLogged) {
        missingCameraLogged = true;
        Engine::Log::Error("PlayerCharacter: no camera switch in the scene; steering is taken along the world's forward");
    }
    // Not normalised: a camera looking down steers with a shorter forward, as it always has.
    forward = Vector3::ProjectOnPlane(forward, Vector3::up);
    const Vector3 heading = Engine::Quaternion::AngleAxis(Engine::Vector2::SignedAngle(dir, Engine::Vector2::up), Vector3::up) * forward;
    const HcUtils::HCJoystick* stick = HcUtils::HCJoystick::instance();
    const float push = stick != nullptr ? stick->dragDir.Magnitude() : dir.Magnitude();
    Move(heading * push);
    if (CharacterView* shown = view.Get()) shown->SetMoveSpeed(std::clamp(push, 0.3f, 1.0f));
}

void PlayerCharacter::OnDragEnded() { Stop(); }

void PlayerCharacter::SetCanControl(bool value) { canControlChanged.Invoke(value); }

void PlayerCharacter::Move(Vector3 v) {
    if (CharacterMover* mover = activeMover.Get()) mover->Move(v);
    if (activeArea == Area::Garden) SetViewState(CharacterAnimState::Move);
}

void PlayerCharacter::Stop() {
    StopMover();
    if (CharacterView* shown = view.Get()) shown->SetClimbSpeed(0.0f);
    if (activeArea == Area::Garden) SetViewState(CharacterAnimState::Idle);
}

void PlayerCharacter::StopMover() {
    if (CharacterMover* mover = activeMover.Get()) mover->Stop();
}

void PlayerCharacter::SetViewState(CharacterAnimState state) {
    if (CharacterView* shown = view.Get()) shown->SetState(state);
}

void PlayerCharacter::ChangeArea(Area a) {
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
    can->Unlock();
    can->gameObject().SetActive(show);
}

void PlayerCharacter::ShowBasket(bool show) {
    basketShown = show;
    if (BasketInTransfer()) {
        // The transfer ends with its fired units landed; OnBasketTransferFinished hides the basket
        // then when it is still meant to be hidden. Until then the transfer keeps both depots locked.
        if (!show && transPair->CanBeInterrupted()) transPair->Interrupt();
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
    return basket != nullptr && transPair != nullptr && transPair->Active() && transPair->Contains(*basket);
}

void PlayerCharacter::OnBasketTransferFinished() {
    if (basketShown) return;
    if (BasketDepot* basket = basketDepot.Get()) {
        basket->gameObject().SetActive(false);
        basket->Lock();
    }
}

void PlayerCharacter::RestoreBasket() {
    BasketDepot* basket = basketDepot.Get();
    PlayerCharacterController* character = Character();
    if (basket == nullptr || character == nullptr) return;
    std::vector<ResourceType> fruit;
    int notFruit = 0;
    for (const ResourceType kind : character->SavedBasket()) {
        if (kind == ResourceType::Apple || kind == ResourceType::Lemon || kind == ResourceType::Cherry) {
            fruit.push_back(kind);
        } else {
            ++notFruit;
        }
    }
    if (notFruit > 0) {
        Engine::Log::Error("PlayerCharacter: the saved basket holds %d things that are no fruit; they are left out", notFruit);
    }
    const int laid = basket->Refill(fruit);
    if (laid < static_cast<int>(fruit.size())) {
        Engine::Log::Error("PlayerCharacter: the saved basket holds %d fruit but has room for %d; the rest is left out",
                           static_cast<int>(fruit.size()), basket->Capacity());
    }
    basketRestored = true;
    SaveBasket();
}

void PlayerCharacter::SaveBasket() {
    if (!basketRestored) return;
    const BasketDepot* basket = basketDepot.Get();
    PlayerCharacterController* character = Character();
    if (basket == nullptr || character == nullptr) return;
    // Fruit on their way to the basket count as in it: the tree that fired them has already let
    // them go.
    std::vector<ResourceType> fruit = basket->FruitKinds();
    for (const ResourceType kind : basket->UnitsOnTheWay()) fruit.push_back(kind);
    character->SaveBasket(fruit);
}

// --- Section: transfers ---

void PlayerCharacter::TryTransfer(IDepot& from, IDepot& to) {
    if (transPair == nullptr || !transPair->Active()) {
        transPair = from.Transfer(to, ResourceType::Default);
        return;
    }
    if (!transPair->Contains(from) && transPair->CanBeInterrupted()) transPair->Interrupt();
}

Engine::Task<void> PlayerCharacter::ScanRoutine() {
    co_await Engine::CancelWhenDead(this);
    const float interval = GameConfig<PlayerConfig>().ScanningInterval;
    const bool everyFrame = !(interval > 0.0f);
    if (everyFrame) Engine::Log::Warning("PlayerCharacter: ScanningInterval %g is not above 0; the depots are scanned every frame", interval);
    while (true) {
        if (everyFrame) {
            co_await Engine::NextFrame();
        } else {
            co_await Engine::WaitForSeconds(interval);
        }
        // One broken scan must not end the scanning for good.
        Logged([this] { Scan(); });
    }
}

void PlayerCharacter::Scan() {
    const Vector3 at = transform().position();
    const int found = Engine::Physics::OverlapSphereNonAlloc(at, GameConfig<PlayerConfig>().ScanningRadius,
                                                             std::span<Engine::Handle<Engine::Collider>>(scanBuffer),
                                                             GameSettings::instance().depotMask);
    if (found <= 0) {
        if (transPair != nullptr && transPair->CanBeInterrupted()) transPair->Interrupt();
        return;
    }
    Engine::Collider* nearest = nullptr;
    float best = farthestHit;
    for (int i = 0; i < found; ++i) {
        Engine::Collider* hit = scanBuffer[static_cast<std::size_t>(i)].Get();
        if (hit == nullptr) continue;
        const float distance = (hit->transform().position() - at).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = hit;
        }
    }
    if (nearest == nullptr) return;
    Engine::GameObject& object = nearest->gameObject();
    BasketDepot* basket = basketDepot.Get();
    const bool basketShownNow = basket != nullptr && basket->gameObject().activeInHierarchy();
    if (object.CompareTag("TreeDepot")) {
        if (!basketShownNow) return;
        if (IDepot* tree = DepotOn<IDepot>(object)) TryTransfer(*tree, *basket);
    } else if (object.CompareTag("PlantSlot")) {
        WaterCanDepot* can = canDepot.Get();
        if (can == nullptr) return;
        if (IDepot* bed = DepotOn<IDepot>(object)) TryTransfer(*can, *bed);
    } else if (object.CompareTag("Scales")) {
        if (!basketShownNow) return;
        if (ScalesDepot* scales = DepotOn<ScalesDepot>(object)) TryTransfer(*basket, *scales);
    }
}

void PlayerCharacter::ReportMissingDepot(Engine::GameObject& object) {
    if (lastDepotlessObject.Get() == &object) return;
    lastDepotlessObject = &object;
    Engine::Log::Error("PlayerCharacter: '%s' is tagged '%s' but has no depot of that kind", object.name().c_str(),
                       object.tag().c_str());
}

void PlayerCharacter::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
    if (hit.collider == nullptr || !hit.collider->gameObject().CompareTag("WellDepot")) return;
    WaterCanDepot* can = canDepot.Get();
    IDepot* well = DepotOn<IDepot>(hit.collider->gameObject());
    // Not kept: while it runs both depots are locked and further asks are refused.
    if (can != nullptr && well != nullptr) static_cast<void>(well->Transfer(*can, ResourceType::Default));
}

// --- Section: digging and the well ---

void PlayerCharacter::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Well")) {
        Well* well = object.GetComponent<Well>();
        if (well == nullptr) {
            Engine::Log::Error("PlayerCharacter: '%s' is tagged 'Well' but has no well", object.name().c_str());
            return;
        }
        if (activeArea == Area::Well) {
            LeaveWell(*well);
        } else if (activeArea == Area::Garden) {
            EnterWell(*well);
        }
    } else if (object.CompareTag("DigTarget")) {
        // The same touch reaches the character once per collider of its own; the first one digs.
        if (!object.activeInHierarchy()) return;
        PlantSlot* bed = object.GetComponentInParent<PlantSlot>();
        if (bed == nullptr) {
            Engine::Log::Error("PlayerCharacter: the dig target '%s' belongs to no bed", object.name().c_str());
            return;
        }
        object.SetActive(false);
        Engine::StartDetached(Digging(bed));
    }
}

Engine::Task<void> PlayerCharacter::Digging(Engine::Handle<PlantSlot> bed) {
    co_await Engine::CancelWhenDead(this);
    const int dig = ++digs;
    ShowBasket(false);
    SetCanControl(false);
    StopMover();
    SetViewState(CharacterAnimState::Dig);
    if (const PlantSlot* target = bed.Get()) {
        const Vector3 bedAt = target->transform().position();
        if (HcUtils::EffectsManager* effects = HcUtils::EffectsManager::instance()) effects->PlayDustEffect(bedAt + Vector3::up * 0.1f);
        Vector3 towards = bedAt - transform().position();
        towards.y = 0.0f;
        if (towards.sqrMagnitude() > 0.0f) transform().SetRotation(Engine::Quaternion::LookRotation(towards, Vector3::up));
    }
    co_await Engine::WaitForSeconds(2.0f);
    if (dig != digs) co_return;
    Logged([&bed] {
        if (PlantSlot* dug = bed.Get()) dug->Activate();
    });
    SetViewState(CharacterAnimState::Idle);
    Logged([this] { Digged.Raise(); });
    ShowCan(CanUseCan());
    ShowBasket(CanUseBasket());
    co_await Engine::WaitForSeconds(0.5f);
    if (dig != digs) co_return;
    SetCanControl(true);
}

void PlayerCharacter::EnterWell(Well& well) {
    Engine::Transform* middle = well.GetMiddle();
    Engine::Transform* entrance = well.GetEntrance();
    if (middle == nullptr || entrance == nullptr || well.GetExit() == nullptr) {
        Engine::Log::Error("PlayerCharacter: the well '%s' lacks its middle, entrance or exit point; nobody climbs in",
                           well.gameObject().name().c_str());
        return;
    }
    if (well.GetBottom() == nullptr) {
        Engine::Log::Warning("PlayerCharacter: the well '%s' has no bottom point; only what is in the way ends the climb down",
                             well.gameObject().name().c_str());
    }
    for (const Engine::Handle<CharacterMover>& handle : movers) {
        if (auto* climber = dynamic_cast<WellMover*>(handle.Get())) climber->well = &well;
    }
    if (CharacterView* shown = view.Get()) shown->SetIsClimbing(true);
    activeArea = Area::None;
    StopMover();
    SetCanControl(false);
    SetViewState(CharacterAnimState::StartClimbing);
    if (CharacterView* shown = view.Get()) shown->SetClimbSpeed(0.5f);
    MoveThrough(*middle, 0.3f, entrance, 0.7f, &PlayerCharacter::Entered);
    climbTurn = Engine::TweenRotation(transform(), entrance->eulerAngles(), 0.8f);
    ShowBasket(false);
}

void PlayerCharacter::Entered() {
    if (CharacterView* shown = view.Get()) shown->SetClimbSpeed(0.0f);
    Engine::Log::Info("Enter Well");
    ChangeArea(Area::Well);
    SetCanControl(true);
}

void PlayerCharacter::LeaveWell(Well& well) {
    Engine::Transform* middle = well.GetMiddle();
    Engine::Transform* exit = well.GetExit();
    if (middle == nullptr || exit == nullptr) {
        Engine::Log::Error("PlayerCharacter: the well '%s' lacks its middle or exit point; nobody climbs out",
                           well.gameObject().name().c_str());
        return;
    }
    activeArea = Area::None;
    StopMover();
    SetCanControl(false);
    SetViewState(CharacterAnimState::EndClimbing);
    MoveThrough(*middle, 0.4f, exit, 0.6f, &PlayerCharacter::Left);
}

void PlayerCharacter::Left() {
    if (CharacterView* shown = view.Get()) shown->SetIsClimbing(false);
    SetViewState(CharacterAnimState::Idle);
    ChangeArea(Area::Garden);
    SetCanControl(true);
    if (CharacterView* shown = view.Get()) shown->SetClimbSpeed(0.0f);
    ShowBasket(CanUseBasket());
}

void PlayerCharacter::MoveThrough(Engine::Transform& first, float firstSeconds, Engine::Handle<Engine::Transform> second,
                                  float secondSeconds, void (PlayerCharacter::*done)()) {
    const Engine::Handle<PlayerCharacter> self(this);
    climbStep = Engine::TweenPosition(transform(), first.position(), firstSeconds).OnComplete([self, second, secondSeconds, done] {
        PlayerCharacter* character = self.Get();
        if (character == nullptr) return;
        const Engine::Transform* point = second.Get();
        const Vector3 to = point != nullptr ? point->position() : character->transform().position();
        character->climbStep = Engine::TweenPosition(character->transform(), to, secondSeconds).OnComplete([self, done] {
            if (PlayerCharacter* arrived = self.Get()) (arrived->*done)();
        });
    });
}

// --- Section: life cycle ---

void PlayerCharacter::Awake() {
    ComponentHasInstance<PlayerCharacter>::Awake();
    startPosition = transform().position();
    startRotation = transform().rotation();
    if (const WaterCanDepot* can = canDepot.Get()) startCanWater = can->Amount();
    movers.clear();
    for (CharacterMover* mover : gameObject().GetComponents<CharacterMover>()) movers.emplace_back(mover);
    ChangeArea(Area::Garden);
    Subscribe();
}

void PlayerCharacter::Subscribe() {
    const Engine::Handle<PlayerCharacter> self(this);
    if (BasketDepot* basket = basketDepot.Get()) {
        subscribedBasket = basket;
        basketFilledId = basket->Filled.AddListener([self](IDepot&) {
            if (PlayerCharacter* character = self.Get()) character->FilledBasket.Raise();
        });
        basketFinishedId = basket->TransferFinished.AddListener([self](IDepot&) {
            if (PlayerCharacter* character = self.Get()) character->OnBasketTransferFinished();
        });
        basketContentsId = basket->ContentsChanged.AddListener([self] {
            if (PlayerCharacter* character = self.Get()) character->SaveBasket();
        });
        basketFlightsId = basket->UnitsOnTheWayChanged.AddListener([self] {
            if (PlayerCharacter* character = self.Get()) character->SaveBasket();
        });
    }
    if (WaterCanDepot* can = canDepot.Get()) {
        subscribedCan = can;
        canFilledId = can->Filled.AddListener([self](IDepot&) {
            if (PlayerCharacter* character = self.Get()) character->FilledCan.Raise();
        });
        canDepletedId = can->Depleted.AddListener([self](IDepot&) {
            if (PlayerCharacter* character = self.Get()) character->CanDepleted.Raise();
        });
    }
}

void PlayerCharacter::Start() {
    if (!canDepot) Engine::Log::Error("PlayerCharacter: no watering can (canDepot) is set; it waters nothing");
    if (!basketDepot) Engine::Log::Error("PlayerCharacter: no basket (basketDepot) is set; it harvests nothing");
    if (!view) Engine::Log::Error("PlayerCharacter: no character view (view) is set; it is not animated");
    RestoreBasket();
    ShowBasket(CanUseBasket());
    ShowCan(CanUseCan());
    SetCanControl(true);
    scanning = ScanRoutine();
    if (PomvaleRoot* root = PomvaleRoot::instance()) {
        const Engine::Handle<PlayerCharacter> self(this);
        worldListener = root->onWorldInited.Add([self] {
            if (PlayerCharacter* character = self.Get()) character->StartAgain();
        });
        subscribedRoot = root;
    }
}

void PlayerCharacter::StartAgain() {
    ++digs;
    climbStep.Kill();
    climbTurn.Kill();
    // The world's transfers have ended with it; what the scan kept of them is let go.
    transPair = nullptr;
    transform().SetPosition(startPosition);
    transform().SetRotation(startRotation);
    StopMover();
    ChangeArea(Area::Garden);
    if (CharacterView* shown = view.Get()) {
        shown->SetIsClimbing(false);
        shown->SetClimbSpeed(0.0f);
    }
    SetViewState(CharacterAnimState::Idle);
    if (WaterCanDepot* can = canDepot.Get()) can->SetAmount(startCanWater);
    if (BasketDepot* basket = basketDepot.Get()) {
        while (basket->GetNextResource() != nullptr) static_cast<void>(basket->Spend());
        basket->SetAmount(0);
    }
    RestoreBasket();
    ShowBasket(CanUseBasket());
    ShowCan(CanUseCan());
    SetCanControl(true);
}

void PlayerCharacter::OnDestroy() {
    if (PomvaleRoot* root = subscribedRoot.Get()) root->onWorldInited.Remove(worldListener);
    if (BasketDepot* basket = subscribedBasket.Get()) {
        basket->Filled.RemoveListener(basketFilledId);
        basket->TransferFinished.RemoveListener(basketFinishedId);
        basket->ContentsChanged.RemoveListener(basketContentsId);
        basket->UnitsOnTheWayChanged.RemoveListener(basketFlightsId);
    }
    if (WaterCanDepot* can = subscribedCan.Get()) {
        can->Filled.RemoveListener(canFilledId);
        can->Depleted.RemoveListener(canDepletedId);
    }
}

}  // namespace Pomvale
