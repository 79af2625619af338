/*
 * Builds a lookup from kind to scales on creation, then lets each arriving unit move one shared
 * landing point, which Transform hands out until another unit moves it.
 */
#include "game/depots/SorterDepot.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "kit/resources/IResource.h"

namespace Pomvale {

void SorterDepot::Awake() {
    _depotsDict.clear();
    for (const Engine::Handle<ScalesDepot>& target : targetDepots) {
        // try_emplace leaves an existing key alone, so a later target of the same kind is ignored,
        // as is an empty handle.
        if (ScalesDepot* scales = target.Get()) _depotsDict.try_emplace(scales->Type(), target);
    }
}

ScalesDepot* SorterDepot::GetDepot(HcUtils::ResourceType kind) {
    const auto found = _depotsDict.find(kind);
    // Scales gone since Awake end up as nullptr too, and are logged like a kind never registered.
    ScalesDepot* scales = found != _depotsDict.end() ? found->second.Get() : nullptr;
    if (scales == nullptr) {
        Engine::Log::Error("SorterDepot: '%s' has no scales for %s", gameObject().name().c_str(),
                           HcUtils::ResourceTypeName(kind).c_str());
    }
    return scales;
}

void SorterDepot::OnBeforeReceiving(HcUtils::IResource& unit) {
    if (ScalesDepot* scales = GetDepot(unit.Type())) _targetTransform = scales->Transform();
}

Engine::Transform* SorterDepot::Transform() {
    if (Engine::Transform* target = _targetTransform.Get()) return target;
    return &transform();
}

}  // namespace Pomvale
