#include "game/player/DepotScan.h"

#include <cstddef>
#include <span>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "game/GardenTags.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/ScalesDepot.h"
#include "game/depots/WaterCanDepot.h"
#include "game/player/PlayerConfig.h"

namespace Pomvale {

namespace {

using Engine::Vector3;
using HcUtils::IDepot;
using HcUtils::ResourceType;

// The best distance a scan starts from: a nearer hit replaces it only when strictly nearer.
constexpr float farthestHit = 100500.0f;

}  // namespace

void DepotScan::TryTransfer(IDepot& from, IDepot& to) {
    if (transPair == nullptr || !transPair->Active()) {
        transPair = from.Transfer(to, ResourceType::Default);
        return;
    }
    if (!transPair->Contains(from) && transPair->CanBeInterrupted()) transPair->Interrupt();
}

void DepotScan::Scan(Vector3 at, WaterCanDepot* can, BasketDepot* basket) {
    const int found = Engine::Physics::OverlapSphereNonAlloc(at, GameConfig<PlayerConfig>().ScanningRadius,
                                                             std::span<Engine::Handle<Engine::Collider>>(buffer),
                                                             GameSettings::instance().depotMask);
    if (found <= 0) {
        if (transPair != nullptr && transPair->CanBeInterrupted()) transPair->Interrupt();
        return;
    }
    Engine::Collider* nearest = nullptr;
    float best = farthestHit;
    for (int i = 0; i < found; ++i) {
        Engine::Collider* hit = buffer[static_cast<std::size_t>(i)].Get();
        if (hit == nullptr) continue;
        const float distance = (hit->transform().position() - at).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = hit;
        }
    }
    if (nearest == nullptr) return;
    Engine::GameObject& object = nearest->gameObject();
    const bool basketShownNow = basket != nullptr && basket->gameObject().activeInHierarchy();
    if (object.CompareTag(GardenTags::treeDepot)) {
        if (!basketShownNow) return;
        if (IDepot* tree = DepotOn<IDepot>(object)) TryTransfer(*tree, *basket);
    } else if (object.CompareTag(GardenTags::plantSlot)) {
        if (can == nullptr) return;
        if (IDepot* bed = DepotOn<IDepot>(object)) TryTransfer(*can, *bed);
    } else if (object.CompareTag(GardenTags::scales)) {
        if (!basketShownNow) return;
        if (ScalesDepot* scales = DepotOn<ScalesDepot>(object)) TryTransfer(*basket, *scales);
    }
}

void DepotScan::ReportMissingDepot(Engine::GameObject& object) {
    if (lastDepotlessObject.Get() == &object) return;
    lastDepotlessObject = &object;
    Engine::Log::Error("PlayerCharacter: '%s' is tagged '%s' but has no depot of that kind", object.name().c_str(),
                       object.tag().c_str());
}

}  // namespace Pomvale
