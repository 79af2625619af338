#include "kit/depots/StackDepot.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "kit/depots/detail/ShownUnits.h"
#include "kit/resources/IResource.h"

namespace HcUtils {

void StackDepot::Add(ResourceType type) {
    if (Amount() >= Capacity()) return;
    SetAmount(Amount() + 1);
    if (IResource* unit = CreateUnit(type)) stack.emplace_back(unit);
}

IResource* StackDepot::CreateUnit(ResourceType type) { return detail::TakePooledUnit(type); }

IResource* StackDepot::GetNextResource() {
    DropDestroyedUnits();
    return stack.empty() ? nullptr : stack.back().Get();
}

IResource* StackDepot::Spend() {
    DropDestroyedUnits();
    if (stack.empty()) return nullptr;
    IResource* unit = stack.back().Get();
    stack.pop_back();
    Spend(unit->Type());
    unit->Dispose();
    return unit;
}

std::shared_ptr<TransferPair> StackDepot::Transfer(IDepot& other, ResourceType /*type*/) {
    if (!IsTransferAvailable(other) || IsLocked(other)) return nullptr;
    return Transfer(other, GetTransferAmount(other));
}

void StackDepot::TransferUnit(IDepot& other) {
    IResource* shown = GetNextResource();
    // Nothing is shown (a unit could not be made, or was destroyed): nothing flies or counts.
    if (shown == nullptr) return;
    // Read before the unit goes back to its pool, which may hand it out again at once.
    const ResourceType kind = shown->Type();
    const Engine::Vector3 from = shown->Transform().position();
    ++_unitsFired;
    Spend();
    LaunchFreshUnit(kind, from, other);
}

void StackDepot::Update() {
    DropDestroyedUnits();
    BaseDepot::Update();
}

void StackDepot::OnDestroy() {
    // Destroyed rather than handed back to their pool: a unit given back now would wait there as an
    // idle object after the pools were cleared (a world reset clears them before the old beds and
    // their trees are gone), and a unit that a tree shows hangs where the tree stood, not under it.
    for (const Engine::Handle<IResource>& shown : stack) {
        if (auto* unit = dynamic_cast<Engine::Component*>(shown.Get())) Engine::Destroy(&unit->gameObject());
    }
    stack.clear();
    BaseDepot::OnDestroy();
}

void StackDepot::DropDestroyedUnits() { detail::DropDestroyedUnits(*this, stack); }

}  // namespace HcUtils
