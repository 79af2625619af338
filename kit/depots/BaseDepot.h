#pragma once

// The kit's depot: a scene component holding a whole number of units up to a capacity, which hands
// units to another depot in burst transfers. A transfer is a routine of the source depot: it fires
// UnitsPerBurst units, waits BurstDelay seconds of scaled engine time, and so on until its count is
// fired or it is interrupted (the bursts keep their pace at any frame rate: each is due BurstDelay
// after the one before was due, see detail/BurstClock.h); then it waits until every fired unit has
// landed and ends the transfer
// on the source and then on the target. A fired unit leaves the source at once (its amount drops),
// flies to the target (ResourceManager's pool of its kind) and raises the target only when it lands.
// Variants say what one fired unit is (TransferUnit) and how many units a transfer moves
// (Transfer(other, type)). Main thread only.
//
// Rules that hold beyond the plain flow:
//   - a kind the resource registry cannot fly (no entry, no template) lands at once: the source's
//     Spend and the target's Add happen together and the unit counts as fired and landed;
//   - when the source is switched off or destroyed during its transfer, the transfer ends there:
//     the source and then the target end it as usual (unlocked, TransferFinished); units already in
//     flight still land in the target when it exists;
//   - when the target is destroyed during the transfer, no further unit is fired; units flying to
//     it land as usual and add nothing;
//   - a variant that overrides one Transfer overload brings the others in with
//     `using BaseDepot::Transfer;`;
//   - a depot knows the units fired at it that have not landed yet (UnitsOnTheWay): the source's
//     amount has dropped and its own has not risen, so an owner that saves what the depot holds
//     counts them too, or a quit while they fly would lose them.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "kit/IValidatable.h"
#include "kit/depots/IDepot.h"

namespace HcUtils {

class BaseDepot : public Engine::Component, public IDepot, public IValidatable {
public:
    // Both -1 (unset) until the scene or the owning code sets them.
    int _amount = -1;
    int _capacity = -1;
    bool _locked = false;
    int _unitsFired = 0;      // units fired by the current transfer
    int _unitsArrived = 0;    // of those, the units that have landed
    bool transferToInterupt = false;   // cleared only when a transfer of this depot ends
    Engine::Task<void> transferRoutine;   // the running (or last) transfer routine

    // Shortest time between two landing vibrations, in seconds of engine time, for all depots; the
    // game sets it from its general config (0.25 by default).
    [[nodiscard]] static float HapticInterval() noexcept { return hapticInterval; }
    static void SetHapticInterval(float seconds) noexcept { hapticInterval = seconds; }

    // SetAmount: nothing when value is the current amount; else the amount becomes value, then
    // value >= Capacity clamps it to Capacity and raises Filled (value is then read back, as a
    // Filled handler may change it), value <= 0 makes it 0 and raises Depleted, and ValuesChanged
    // is raised last. SetCapacity raises ValuesChanged when the value differs; it never clamps.
    [[nodiscard]] int Amount() const override { return _amount; }
    void SetAmount(int value) override;
    [[nodiscard]] int Capacity() const override { return _capacity; }
    void SetCapacity(int value) override;
    [[nodiscard]] Engine::Transform* Transform() override;
    [[nodiscard]] virtual int UnitsPerBurst() const { return 5; }
    [[nodiscard]] virtual float BurstDelay() const { return 0.3f; }   // seconds
    [[nodiscard]] Engine::Transform* SourceTransform() override { return nullptr; }
    // One unit in while below the capacity / one out while above 0; otherwise nothing. The kind is
    // not looked at.
    void Add(ResourceType type) override;
    void Spend(ResourceType type) override;
    void InterruptTransfer() override;
    // Locks both depots, starts the transfer routine (its first burst is fired before this returns)
    // and gives the transfer's pair.
    virtual std::shared_ptr<TransferPair> Transfer(IDepot& other, int count);
    virtual Engine::Task<void> TransferRoutine(Engine::Handle<IDepot> other, int count);
    // Fires one unit to other.
    virtual void TransferUnit(IDepot& other) = 0;
    // Takes a unit of that kind from the registry's pool, places it at SourceTransform (else
    // Transform) and makes it fly to other, landing in OnUnitTransferComplete.
    virtual void StartUnitTransferAnimation(ResourceType type, IDepot& other);
    // Refuses (nullptr) when !IsTransferAvailable(other) or IsLocked(other); else Transfer(other, count).
    std::shared_ptr<TransferPair> Transfer(IDepot& other, ResourceType type) override = 0;
    void OnBeforeReceiving(IResource& unit) override;
    void ValidateValues() override {}
    // Every frame: ValidateValues.
    void Update() override;

    [[nodiscard]] bool Locked() const override { return _locked; }
    void Lock() override { _locked = true; }
    void Unlock() override { _locked = false; }
    void OnTransferFinished() override;

    [[nodiscard]] bool AllUnitsArrived() const noexcept { return _unitsFired == _unitsArrived; }
    // Amount > 0 and other is not full.
    [[nodiscard]] bool IsTransferAvailable(const IDepot& other) const;
    // This depot or other is locked.
    [[nodiscard]] bool IsLocked(const IDepot& other) const;
    // The smaller of Amount and other's free space.
    [[nodiscard]] int GetTransferAmount(const IDepot& other) const;

    // The landing of a unit this depot fired: counts it, raises LastUnitArived when every unit fired
    // so far has landed, adds the unit's kind to its depot and vibrates (TryHaptic).
    void OnUnitTransferComplete(IResource& unit);

    // Ends a running transfer (see the header comment).
    void OnDisable() override;
    // Ends a running transfer at once, as switching the depot off does; nothing when none runs.
    void EndTransfer();
    // A transfer of this depot runs (it has not ended yet).
    [[nodiscard]] bool TransferRunning() const noexcept { return activeTransfer != 0; }

    // The kinds of the units fired at this depot that are still on their way, in firing order. A
    // unit counts from its launch until it lands here (it no longer counts once it has been added)
    // or is disposed or destroyed on the way.
    [[nodiscard]] std::vector<ResourceType> UnitsOnTheWay() const;
    // Raised when a unit sets off towards this depot and when one lands here (after its Add).
    Engine::Event<> UnitsOnTheWayChanged;

protected:
    // A Light vibration when more than HapticInterval has passed since the last landing vibration
    // of any depot in this run.
    static void TryHaptic();
    // Sends a unit that is already placed to other: sets its depot and makes it jump there, landing
    // in this depot's landing step (counted for the transfer running now).
    void LaunchUnit(IResource& unit, IDepot& other);
    // Transfers are numbered; a routine keeps the number it started with and stops once it is no
    // longer current (the transfer was ended early or replaced). 0 means no transfer runs.
    [[nodiscard]] std::uint64_t CurrentTransfer() const noexcept { return activeTransfer; }
    [[nodiscard]] bool IsCurrent(std::uint64_t transfer) const noexcept {
        return transfer != 0 && transfer == activeTransfer;
    }
    // Ends the current transfer on this depot, then on its target.
    void FinishTransfer();
    // Forgets the current transfer without ending it (no unlocking, no TransferFinished): later
    // landings of its units count for no transfer.
    void ClearCurrentTransfer() noexcept;
    // Unsubscribes the pair of the latest transfer from this depot's TransferFinished without
    // ending it, for a transfer that ends without that event.
    void LetGoOfPair();
    // Takes a unit of that kind from the registry's pool, places it at `from` (where it is when
    // none) and sends it to other; a kind that cannot fly lands at once.
    void LaunchFreshUnit(ResourceType type, std::optional<Engine::Vector3> from, IDepot& other);

private:
    // The landing of a unit of `type` meant for target, fired by the transfer numbered `transfer`.
    void Land(Engine::Handle<IDepot> target, ResourceType type, std::uint64_t transfer);
    // unit sets off towards this depot.
    void ExpectUnit(IResource& unit);
    // unit has landed here: true when it was on its way.
    bool ForgetUnit(const IResource& unit);
    // The unit still flies towards this depot: it exists, is in use and is aimed here.
    [[nodiscard]] bool StillOnTheWay(const IResource* unit) const;

    static inline float hapticInterval = 0.25f;
    // Engine time of the last landing vibration of any depot, in the runtime numbered
    // hapticRuntime; 0 at the start of every run.
    static inline float lastHapticTime = 0.0f;
    static inline std::uint64_t hapticRuntime = 0;

    std::uint64_t lastTransfer = 0;     // numbers this depot's transfers
    std::uint64_t activeTransfer = 0;   // the running transfer's number; 0 when none runs
    Engine::Handle<IDepot> transferTarget;
    std::weak_ptr<TransferPair> transferPair;   // of the latest transfer

    struct UnitOnTheWay {
        Engine::Handle<IResource> unit;
        ResourceType type;
    };
    // Units fired at this depot, in firing order; an entry whose unit was disposed or destroyed on
    // the way is skipped when read and dropped at the next launch.
    std::vector<UnitOnTheWay> onTheWay;
};

}  // namespace HcUtils
