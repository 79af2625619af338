#include "kit/depots/ListDepot.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "kit/depots/detail/BurstClock.h"
#include "kit/depots/detail/ShownUnits.h"
#include "kit/resources/IResource.h"

namespace HcUtils {

void ListDepot::Add(ResourceType type) {
    if (Amount() >= Capacity()) return;
    SetAmount(Amount() + 1);
    if (IResource* unit = CreateUnit(type)) list.emplace_back(unit);
}

IResource* ListDepot::CreateUnit(ResourceType type) { return detail::TakePooledUnit(type); }

IResource* ListDepot::GetNextResource() {
    DropDestroyedUnits();
    return list.empty() ? nullptr : list.back().Get();
}

IResource* ListDepot::GetNextResource(ResourceType type) {
    DropDestroyedUnits();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->Type() == type) return it->Get();
    }
    return nullptr;
}

int ListDepot::GetResourceCount(ResourceType type) {
    DropDestroyedUnits();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [type](const Engine::Handle<IResource>& unit) {
        return unit->Type() == type;
    }));
}

std::vector<IResource*> ListDepot::GetResources(ResourceType type) {
    DropDestroyedUnits();
    std::vector<IResource*> result;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->Type() == type) result.push_back(it->Get());
    }
    return result;
}

int ListDepot::GetTransferAmount(const IDepot& other, ResourceType type) {
    return std::min(GetResourceCount(type), other.FreeSpace());
}

IResource* ListDepot::Spend(IResource& unit) {
    const auto found = std::find(list.begin(), list.end(), Engine::Handle<IResource>(&unit));
    if (found == list.end()) return nullptr;
    list.erase(found);
    Spend(unit.Type());
    unit.Dispose();
    return &unit;
}

std::shared_ptr<TransferPair> ListDepot::Transfer(IDepot& other, ResourceType type) {
    if (!IsTransferAvailable(other) || IsLocked(other)) return nullptr;
    const int count = GetTransferAmount(other, type);
    if (count <= 0) return nullptr;
    _currentTransferResourceType = type;
    return Transfer(other, count);
}

Engine::Task<void> ListDepot::TransferRoutine(Engine::Handle<IDepot> other, int count) {
    co_await Engine::CancelWhenDead(this);
    // A transfer ended early (the depot switched off) or replaced stops at its next step.
    const std::uint64_t transfer = CurrentTransfer();
    detail::BurstClock pace(BurstDelay());
    // Taken once: units that join later are not sent by this transfer.
    std::vector<Engine::Handle<IResource>> units;
    for (IResource* unit : GetResources(_currentTransferResourceType)) units.emplace_back(unit);
    int c = 0;
    while (c < count) {
        for (int k = 0; k < UnitsPerBurst() && c < count; ++k) {
            IDepot* target = other.Get();
            // Without a target, or with fewer units than counted (some were destroyed), the
            // remaining units cannot go.
            if (target == nullptr || static_cast<std::size_t>(c) >= units.size()) {
                c = count;
                break;
            }
            _currentTransferResource = units[static_cast<std::size_t>(c)];
            if (_currentTransferResource) TransferUnit(*target);
            ++c;
            if (!IsCurrent(transfer)) co_return;
        }
        co_await pace.Next();
        if (!IsCurrent(transfer)) co_return;
    }
    Unlock();
    if (IDepot* target = other.Get()) target->Unlock();
    // The transfer is over for this depot: later landings count for nothing and a later switch-off
    // does not end it again. No TransferFinished is raised, so the pair is let go of here, or its
    // handler would stay on this depot for good.
    ClearCurrentTransfer();
    LetGoOfPair();
}

void ListDepot::TransferUnit(IDepot& other) {
    IResource* shown = _currentTransferResource.Get();
    if (shown == nullptr) return;
    // Read before the unit goes back to its pool, which may hand it out again at once.
    const ResourceType kind = shown->Type();
    const Engine::Vector3 from = shown->Transform().position();
    if (Spend(*shown) == nullptr) return;
    LaunchFreshUnit(kind, from, other);
}

void ListDepot::Update() {
    DropDestroyedUnits();
    BaseDepot::Update();
}

void ListDepot::DropDestroyedUnits() { detail::DropDestroyedUnits(*this, list); }

}  // namespace HcUtils
