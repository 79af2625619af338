/*
 * Keeps a depot's amount and moves units from it to another depot. Transfer locks both ends, takes
 * a new transfer number and starts a routine that fires units in bursts, waits until they have
 * arrived and then unlocks both ends. A flying unit carries the number it was launched under, so
 * its landing adds to the target but counts only for that transfer. The target also lists the
 * units flying towards it. Changes of the amount go through SetAmount, which raises the events.
 */
#include "kit/depots/BaseDepot.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "kit/depots/TransferPair.h"
#include "kit/depots/detail/BurstClock.h"
#include "kit/resources/IResource.h"
#include "kit/resources/ResourceInfo.h"
#include "kit/resources/ResourceManager.h"
#include "services/share/Haptic.h"

namespace HcUtils {

// --- Section: amounts ---

void BaseDepot::SetAmount(int value) {
    // An unchanged value raises no event.
    if (value == _amount) return;
    _amount = value;
    if (value >= Capacity()) {
        _amount = Capacity();
        Filled.Invoke(*this);
        // Read again because a Filled listener may have changed the amount, and the test for empty
        // must see the present one. With capacity 10, a value of 12 is stored as 10 and goes on as
        // 10.
        value = Amount();
    }
    if (value <= 0) {
        _amount = 0;
        Depleted.Invoke(*this);
    }
    ValuesChanged.Invoke();
}

void BaseDepot::SetCapacity(int value) {
    if (value == _capacity) return;
    _capacity = value;
    ValuesChanged.Invoke();
}

Engine::Transform* BaseDepot::Transform() { return &transform(); }

// The base keeps one count whatever the type; at capacity the call changes nothing and raises no
// event.
void BaseDepot::Add(ResourceType /*type*/) {
    if (Amount() < Capacity()) SetAmount(Amount() + 1);
}

void BaseDepot::Spend(ResourceType /*type*/) {
    if (Amount() > 0) SetAmount(Amount() - 1);
}

void BaseDepot::OnBeforeReceiving(IResource& /*unit*/) {}

void BaseDepot::Update() { ValidateValues(); }

bool BaseDepot::IsTransferAvailable(const IDepot& other) const { return Amount() > 0 && !other.IsFull(); }

bool BaseDepot::IsLocked(const IDepot& other) const { return Locked() || other.Locked(); }

// With 7 units here and room for 4 in the other depot the result is 4.
int BaseDepot::GetTransferAmount(const IDepot& other) const { return std::min(Amount(), other.FreeSpace()); }

// --- Section: transfers ---

void BaseDepot::InterruptTransfer() { transferToInterupt = true; }

std::shared_ptr<TransferPair> BaseDepot::Transfer(IDepot& other, int count) {
    _locked = true;
    other.Lock();
    // Must be set before the routine starts, which reads it as its own number. A routine or
    // landing with an older number no longer matches.
    activeTransfer = ++lastTransfer;
    transferTarget = &other;
    // The pair subscribes before the routine starts, so it also sees a transfer that ends at once.
    std::shared_ptr<TransferPair> pair = TransferPair::Create(*this, other);
    // Held weakly, so this depot does not keep the pair alive.
    transferPair = pair;
    transferRoutine = TransferRoutine(Engine::Handle<IDepot>(&other), count);
    return pair;
}

Engine::Task<void> BaseDepot::TransferRoutine(Engine::Handle<IDepot> other, int count) {
    // The steps after each suspension use this object, so the routine has to end with it.
    co_await Engine::CancelWhenDead(this);
    // A transfer that was ended early (the depot switched off) or replaced stops at its next step.
    const std::uint64_t transfer = activeTransfer;
    detail::BurstClock pace(BurstDelay());
    int fired = 0;
    _unitsFired = 0;
    _unitsArrived = 0;
    bool targetGone = false;
    while (fired < count && !transferToInterupt) {
        // With a count of 10 and bursts of 4 the turns fire 4, 4 and 2. A turn with a burst size
        // below 1 fires nothing and goes on to the clock.
        if (UnitsPerBurst() >= 1) {
            int inBurst = 0;
            while (true) {
                IDepot* target = other.Get();
                if (target == nullptr) {
                    targetGone = true;
                    break;
                }
                TransferUnit(*target);
                ++fired;
                ++inBurst;
                // Checked after each unit, because a unit may land at once and its listeners may
                // end the transfer or interrupt it.
                if (!IsCurrent(transfer) || fired >= count || transferToInterupt || inBurst >= UnitsPerBurst()) break;
            }
        }
        // Leaves without FinishTransfer, which would otherwise end whichever transfer has taken
        // this one's place.
        if (!IsCurrent(transfer)) co_return;
        if (targetGone) break;
        co_await pace.Next();
        if (!IsCurrent(transfer)) co_return;
    }
    // Reached also after an interruption or the loss of the target, so units still in the air are
    // waited for in these cases too.
    co_await Engine::WaitUntil([this, transfer] { return !IsCurrent(transfer) || AllUnitsArrived(); });
    if (!IsCurrent(transfer)) co_return;
    FinishTransfer();
}

void BaseDepot::FinishTransfer() {
    // The target is copied and the number cleared before any listener runs, so a listener that
    // leads back to EndTransfer finds nothing to finish. The handle is resolved only after this
    // depot's listeners, which may have destroyed the target.
    const Engine::Handle<IDepot> target = transferTarget;
    activeTransfer = 0;
    transferTarget.Reset();
    OnTransferFinished();
    if (IDepot* other = target.Get()) other->OnTransferFinished();
}

// Unlike FinishTransfer, leaves the locks as they are and raises no event.
void BaseDepot::ClearCurrentTransfer() noexcept {
    activeTransfer = 0;
    transferTarget.Reset();
}

void BaseDepot::LetGoOfPair() {
    if (const std::shared_ptr<TransferPair> pair = transferPair.lock()) pair->LetGo();
    transferPair.reset();
}

void BaseDepot::OnTransferFinished() {
    transferToInterupt = false;
    _locked = false;
    TransferFinished.Invoke(*this);
}

void BaseDepot::OnDisable() { EndTransfer(); }

// Units in the air are not stopped by this: their landing callbacks still add them to the target.
void BaseDepot::EndTransfer() {
    if (activeTransfer != 0) FinishTransfer();
}

// --- Section: flying units and landings ---

void BaseDepot::StartUnitTransferAnimation(ResourceType type, IDepot& other) {
    Engine::Transform* start = SourceTransform();
    if (start == nullptr) start = Transform();
    LaunchFreshUnit(type, start != nullptr ? std::optional(start->position()) : std::nullopt, other);
}

void BaseDepot::LaunchFreshUnit(ResourceType type, std::optional<Engine::Vector3> from, IDepot& other) {
    IResource* unit = nullptr;
    if (ResourceManager* registry = ResourceManager::instance()) {
        if (ResourceInfo* info = registry->GetResourceInfo(type)) unit = info->GetIstance();
    } else {
        Engine::Log::Error("ResourceManager: no resource registry in the scene to fly %s",
                           ResourceTypeName(type).c_str());
    }
    if (unit == nullptr) {
        // The unit cannot fly: it lands at once, so the transfer still ends.
        Land(Engine::Handle<IDepot>(&other), type, activeTransfer);
        return;
    }
    // Without a start point the unit keeps the position it already has.
    if (from) unit->Transform().SetPosition(*from);
    LaunchUnit(*unit, other);
}

void BaseDepot::LaunchUnit(IResource& unit, IDepot& other) {
    // Set before ExpectUnit and Jump: StillOnTheWay recognises a unit by its depot, and the
    // landing callback reads its target from it.
    unit.SetDepot(&other);
    const Engine::Handle<BaseDepot> source(this);
    const std::uint64_t transfer = activeTransfer;
    // Null for a target that is not a BaseDepot; the list of expected units is then skipped.
    const Engine::Handle<BaseDepot> aimed(dynamic_cast<BaseDepot*>(&other));
    // Before the jump, which may be over at once.
    if (BaseDepot* expecting = aimed.Get()) expecting->ExpectUnit(unit);
    unit.Jump(other, [source, transfer, aimed](IResource& landed) {
        BaseDepot* expecting = aimed.Get();
        // Taken off the list before the Add, so that the unit is not counted both as stored and as
        // on its way.
        const bool wasOnTheWay = expecting != nullptr && expecting->ForgetUnit(landed);
        const Engine::Handle<IDepot> target(landed.Depot());
        if (BaseDepot* depot = source.Get()) {
            depot->Land(target, landed.Type(), transfer);
        } else if (IDepot* alive = target.Get()) {
            // The source is gone; its unit still lands where it was sent.
            alive->Add(landed.Type());
            TryHaptic();
        }
        // After the Add, so a listener sees the unit in the depot and no longer on its way.
        if (wasOnTheWay) {
            // Resolved again because listeners of the Add may have destroyed the depot.
            if (BaseDepot* arrived = aimed.Get()) arrived->UnitsOnTheWayChanged.Invoke();
        }
    });
}

std::vector<ResourceType> BaseDepot::UnitsOnTheWay() const {
    std::vector<ResourceType> kinds;
    for (const UnitOnTheWay& entry : onTheWay) {
        // Stale entries are just passed over here; ExpectUnit removes them at the next launch.
        if (StillOnTheWay(entry.unit.Get())) kinds.push_back(entry.type);
    }
    return kinds;
}

bool BaseDepot::StillOnTheWay(const IResource* unit) const {
    if (unit == nullptr || unit->Depot() != static_cast<const IDepot*>(this)) return false;
    // A unit disposed on the way goes back to its pool, which switches it off.
    const auto* component = dynamic_cast<const Engine::Component*>(unit);
    return component == nullptr || component->gameObject().activeSelf();
}

void BaseDepot::ExpectUnit(IResource& unit) {
    // A pooled unit may come back for another flight: it is on its way once.
    std::erase_if(onTheWay, [this, &unit](const UnitOnTheWay& entry) {
        const IResource* flying = entry.unit.Get();
        return flying == &unit || !StillOnTheWay(flying);
    });
    onTheWay.push_back({Engine::Handle<IResource>(&unit), unit.Type()});
    UnitsOnTheWayChanged.Invoke();
}

bool BaseDepot::ForgetUnit(const IResource& unit) {
    return std::erase_if(onTheWay, [&unit](const UnitOnTheWay& entry) { return entry.unit.Get() == &unit; }) > 0;
}

void BaseDepot::OnUnitTransferComplete(IResource& unit) {
    // Counts for the transfer active at this moment, whereas LaunchUnit's callback uses the number
    // kept from the launch.
    Land(Engine::Handle<IDepot>(unit.Depot()), unit.Type(), activeTransfer);
}

void BaseDepot::Land(Engine::Handle<IDepot> target, ResourceType type, std::uint64_t transfer) {
    // Landings of a transfer that has ended already count for no later transfer.
    if (IsCurrent(transfer)) {
        // Counted before the target is looked at, so a unit whose target is gone still lets the
        // transfer end.
        ++_unitsArrived;
        if (_unitsFired == _unitsArrived) LastUnitArived.Invoke();
    }
    // A unit whose target is gone is disposed with nothing added.
    IDepot* depot = target.Get();
    if (depot == nullptr) return;
    depot->Add(type);
    TryHaptic();
}

void BaseDepot::TryHaptic() {
    const Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    if (runtime == nullptr) return;
    // The last time is shared by the depots and belongs to one runtime; it is reset so that it is
    // not compared with another runtime's clock.
    if (hapticRuntime != runtime->serial()) {
        hapticRuntime = runtime->serial();
        lastHapticTime = 0.0f;
    }
    const float now = Engine::Time::time();
    // With an interval of 0.1 and a last vibration at 2.0, a landing at 2.05 stays silent and one
    // at 2.15 vibrates.
    if (!(now > lastHapticTime + HapticInterval())) return;
    lastHapticTime = now;
    HalvernTools::Haptic::Vibrate(HalvernTools::HapticType::Light);
}

}  // namespace HcUtils
