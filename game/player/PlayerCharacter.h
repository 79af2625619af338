#pragma once

// The player figure, a scene singleton steered by the kit's joystick link. It does the garden work
// by proximity: every ScanningInterval it finds the nearest depot collider within ScanningRadius
// (on GameSettings.depotMask) and starts a burst transfer between its can or basket and that depot
// (bed water, tree fruit, scales); touching a planted bed's dig target digs the bed; walking into
// the well's trigger climbs in or out, and inside the well its own movement against the well's
// water fills the can. Its can and basket are shown by the player record's unlock flags, and it
// raises the events the tutorial waits for. Movement goes through the mover of the area it is in.
//
// Rules that hold beyond the plain flow:
//   - the scan keeps the pair of the transfer it started last; while that one runs, a scan whose
//     nearest depot is not part of it interrupts it (once) and starts nothing, and a scan that
//     finds no depot interrupts it (once); the transfer ends after its fired units have landed;
//   - hiding the basket while it takes part in a transfer interrupts that transfer, and the basket
//     is hidden (and locked) only once the transfer has ended, so the units already fired land and
//     are paid and every depot is unlocked; showing it during a transfer leaves the lock to the
//     transfer's end;
//   - control is off from a dig target's touch until 2.5 s later, and during each climb from the
//     touch of the well's trigger until the last move is done; a dig whose bed fails still gives
//     control back;
//   - the basket's fruit are kept on the player record: Start lays the saved fruit back in the
//     basket (nothing flies, nothing is raised that would count them again), and from then on
//     every change of the basket is written to the record, fruit on their way to it included, so
//     a quit in the middle of a harvest loses none;
//   - a new world (the developer panel's reset) puts him back as a new game has him: where the
//     scene placed him, in the garden with control, no climb or dig going on, the can at the
//     scene's amount and the basket empty, both shown by the new world's unlock flags;
//   - scene data that is missing (can, basket, view, camera switch, a well's points, a depot on a
//     tagged collider) is logged and that piece of work is skipped.
// Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "ECSGame/Event.h"
#include "engine/base/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "foundation/ComponentHasInstance.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/WaterCanDepot.h"
#include "game/depots/Well.h"
#include "game/player/Area.h"
#include "game/player/CharacterMover.h"
#include "game/player/CharacterView.h"
#include "kit/depots/IDepot.h"
#include "kit/depots/TransferPair.h"
#include "kit/input/IControllable.h"

namespace Pomvale {

class PlantSlot;
class PomvaleRoot;

class PlayerCharacter final : public HalvernTools::ComponentHasInstance<PlayerCharacter>, public HcUtils::IControllable {
public:
    static constexpr int scanBufferSize = 5;

    // Set in the scene.
    Engine::Handle<WaterCanDepot> canDepot;
    Engine::Handle<BasketDepot> basketDepot;
    Engine::Handle<CharacterView> view;

    // Run-time state.
    std::vector<Engine::Handle<CharacterMover>> movers;   // every mover on the object
    Engine::Handle<CharacterMover> activeMover;
    Area activeArea = Area::None;
    std::shared_ptr<HcUtils::TransferPair> transPair;     // of the transfer the scan started last

    // - Digged: a bed was dug and activated.
    // - FilledCan / CanDepleted: the can reached its capacity / ran empty.
    // - FilledBasket: the basket reached its capacity.
    HalvernTools::ECSGame::Event Digged;
    HalvernTools::ECSGame::Event FilledCan;
    HalvernTools::ECSGame::Event CanDepleted;
    HalvernTools::ECSGame::Event FilledBasket;

    // The money controller's rounded amount (0 without one); setting it adds or pays the
    // difference (PomvaleMoneyController::SetMoney).
    [[nodiscard]] double Money() const;
    void SetMoney(double value);
    // The player record's unlock flags; false without a game root.
    [[nodiscard]] static bool CanUseCan();
    [[nodiscard]] static bool CanUseBasket();

    // --- IControllable ---
    // Steering with dir in the joystick's unit disc: in the well it climbs by dir.y; in the garden
    // it walks the way dir points as seen from the camera rig, scaled by the joystick's push.
    void OnDragged(Engine::Vector2 dir) override;
    void OnDragEnded() override;
    [[nodiscard]] Engine::UiEvent<bool>& CanControlChanged() override { return canControlChanged; }
    // Raises CanControlChanged(value); nothing is stored.
    void SetCanControl(bool value) override;

    // The active mover's Move; in the garden the view shows Move.
    void Move(Engine::Vector3 v);
    // The active mover's Stop, climb speed 0; in the garden the view shows Idle.
    void Stop();
    // When a differs from activeArea, the movers of area a are enabled (the last one becomes
    // activeMover, none when no mover serves a) and every other is disabled; then activeArea = a.
    void ChangeArea(Area a);
    // Unlocks the can (also when hiding it), then shows or hides it.
    void ShowCan(bool show);
    // Shows the basket and unlocks it, or hides and locks it (see the header comment for a basket
    // that takes part in a transfer).
    void ShowBasket(bool show);
    // Starts from's transfer to `to` when no transfer of the scan runs; otherwise interrupts the
    // running one unless it involves from (see the header comment).
    void TryTransfer(HcUtils::IDepot& from, HcUtils::IDepot& to);
    // The climbing choreographies: into the well (1 s, then "Enter Well" in the log) and out of it.
    // Climbing in hands the well to the well movers, which keep the climb within its bounds.
    void EnterWell(Well& well);
    void LeaveWell(Well& well);

    // Registers as the instance, notes where the scene placed him, collects the movers, goes to the
    // garden and follows the can's and the basket's events.
    void Awake() override;
    // Lays the saved fruit back in the basket, shows the basket and the can by the unlock flags,
    // gives control, starts the scan and follows every new world.
    void Start() override;
    void OnDestroy() override;
    // "Well": climbs in or out; "DigTarget": digs the bed the target belongs to.
    void OnTriggerEnter(Engine::Collider& other) override;
    // "WellDepot": the well's water is asked to fill the can.
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;

private:
    Engine::Task<void> ScanRoutine();
    void Scan();
    Engine::Task<void> Digging(Engine::Handle<PlantSlot> bed);
    // Moves to first in firstSeconds, then to second in secondSeconds (where it is when second is
    // gone), then calls done.
    void MoveThrough(Engine::Transform& first, float firstSeconds, Engine::Handle<Engine::Transform> second,
                     float secondSeconds, void (PlayerCharacter::*done)());
    void Entered();
    void Left();
    void StopMover();
    void SetViewState(CharacterAnimState state);
    // The basket takes part in the scan's running transfer.
    [[nodiscard]] bool BasketInTransfer() const;
    void ApplyBasketShown();
    void OnBasketTransferFinished();
    // The depot of kind T on a tagged collider's object; logs once per object when there is none.
    template <class T>
    [[nodiscard]] T* DepotOn(Engine::GameObject& object) {
        T* depot = object.GetComponent<T>();
        if (depot == nullptr) ReportMissingDepot(object);
        return depot;
    }
    void ReportMissingDepot(Engine::GameObject& object);
    void Subscribe();
    // Lays the record's fruit in the basket; kinds that are no fruit and fruit beyond the basket's
    // capacity are logged and left out.
    void RestoreBasket();
    void SaveBasket();
    // Back to a new game's gardener (see the header comment).
    void StartAgain();

    std::array<Engine::Handle<Engine::Collider>, scanBufferSize> scanBuffer;
    Engine::UiEvent<bool> canControlChanged;
    Engine::Task<void> scanning;
    bool basketShown = false;   // what was last asked of ShowBasket
    Engine::Handle<Engine::GameObject> lastDepotlessObject;
    bool missingCameraLogged = false;
    Engine::Handle<WaterCanDepot> subscribedCan;
    Engine::Handle<BasketDepot> subscribedBasket;
    int canFilledId = 0;
    int canDepletedId = 0;
    int basketFilledId = 0;
    int basketFinishedId = 0;
    int basketContentsId = 0;
    int basketFlightsId = 0;
    bool basketRestored = false;   // until then, a change of the basket must not overwrite the record
    // Where the scene placed him, and the can's amount there.
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;
    int startCanWater = 0;
    Engine::TweenHandle climbStep;   // the running step of a climb
    Engine::TweenHandle climbTurn;   // the turn into the well
    int digs = 0;                    // a dig ends early once a new world counted past it
    Engine::Handle<PomvaleRoot> subscribedRoot;
    int worldListener = 0;
};

}  // namespace Pomvale
