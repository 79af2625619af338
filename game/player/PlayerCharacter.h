#pragma once

// The player figure, a scene singleton steered by the kit's joystick link. It walks through the
// mover of the area it is in and coordinates the garden work: the depot scan (DepotScan), digging a
// planted bed, the well visit (its WellMover), and the can and basket, shown by the player record's
// unlock flags. Control is off while a dig or a climb runs, and a basket hidden during its transfer
// goes only once that transfer has ended. Missing scene data is logged and that work skipped.
// Main thread only.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/Task.h"
#include "foundation/ComponentHasInstance.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/WaterCanDepot.h"
#include "game/depots/Well.h"
#include "game/player/Area.h"
#include "game/player/CharacterMover.h"
#include "game/player/CharacterView.h"
#include "game/player/DepotScan.h"
#include "kit/depots/IDepot.h"
#include "kit/input/IControllable.h"

namespace Pomvale {

class PlantSlot;
class PomvaleRoot;
class WellMover;

class PlayerCharacter final : public HalvernTools::ComponentHasInstance<PlayerCharacter>,
                              public HcUtils::IControllable {
public:
    // Set in the scene.
    Engine::Handle<WaterCanDepot> canDepot;
    Engine::Handle<BasketDepot> basketDepot;
    Engine::Handle<CharacterView> view;

    // Run-time state.
    std::vector<Engine::Handle<CharacterMover>> movers;   // every mover on the object
    Engine::Handle<CharacterMover> activeMover;
    Area activeArea = Area::None;
    DepotScan depotScan;                                  // its transPair: of the transfer the scan started last

    // - Digged: a bed was dug and activated.
    // - FilledCan / CanDepleted: the can reached its capacity / ran empty.
    // - FilledBasket: the basket reached its capacity.
    Engine::Event<> Digged;
    Engine::Event<> FilledCan;
    Engine::Event<> CanDepleted;
    Engine::Event<> FilledBasket;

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
    [[nodiscard]] Engine::Event<bool>& CanControlChanged() override { return canControlChanged; }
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
    // Shows the basket and unlocks it, or hides and locks it. While the basket takes part in the
    // scan's transfer, hiding interrupts that transfer, and the basket is hidden and locked once it
    // has ended, so the units already fired land and are paid; showing leaves the lock to its end.
    void ShowBasket(bool show);
    // The scan's transfer rule (DepotScan::TryTransfer).
    void TryTransfer(HcUtils::IDepot& from, HcUtils::IDepot& to);
    // The climbing choreographies of its well mover (WellMover::ClimbIn, ClimbOut): in only from
    // the garden and out only from the well, never while a climb runs; without a mover, logged,
    // nobody climbs.
    void EnterWell(Well& well);
    void LeaveWell(Well& well);
    // The active mover's Stop, the view left as it is.
    void StopMover();
    // The view's state, when there is a view.
    void SetViewState(CharacterAnimState state);

    // Registers as the instance, notes where the scene placed him, collects the movers, goes to the
    // garden and follows the can's and the basket's events.
    void Awake() override;
    // Lays the saved fruit back in the basket (BasketDepot::RestoreSaved), shows the basket and the
    // can by the unlock flags, gives control, starts the scan and follows every new world.
    void Start() override;
    void OnDestroy() override;
    // The well's opening (GardenTags::well): climbs in or out; a dig target (GardenTags::digTarget):
    // digs the bed the target belongs to.
    void OnTriggerEnter(Engine::Collider& other) override;
    // The well's water (GardenTags::wellDepot) is asked to fill the can.
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;

private:
    Engine::Task<void> ScanRoutine();
    Engine::Task<void> Digging(Engine::Handle<PlantSlot> bed);
    // The last well mover among movers: the one ChangeArea makes active in the well.
    [[nodiscard]] WellMover* Climber() const;
    // The basket takes part in the scan's running transfer.
    [[nodiscard]] bool BasketInTransfer() const;
    void ApplyBasketShown();
    void OnBasketTransferFinished();
    void Subscribe();
    // A new world (the developer panel's reset) puts him back as a new game has him: where the
    // scene placed him, in the garden with control, no climb or dig going on, the can at the
    // scene's amount and the basket empty, both shown by the new world's unlock flags.
    void StartAgain();

    Engine::Event<bool> canControlChanged;
    Engine::Task<void> scanning;
    bool basketShown = false;   // what was last asked of ShowBasket
    bool missingCameraLogged = false;
    Engine::Handle<BasketDepot> subscribedBasket;   // the basket that saves while he lives
    Engine::Connection basketFilled;
    Engine::Connection basketFinished;
    Engine::Connection canFilled;
    Engine::Connection canDepleted;
    // Where the scene placed him, and the can's amount there.
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;
    int startCanWater = 0;
    int digs = 0;                    // a dig ends early once a new world counted past it
    Engine::Connection worldInited;
};

}  // namespace Pomvale
