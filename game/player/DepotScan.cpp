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

bool DepotScan::SaleRunning() const {
    if (transPair == nullptr || !transPair->Active()) return false;
    IDepot* target = transPair->toDepot.Get();
    return target != nullptr && dynamic_cast<ScalesDepot*>(target) != nullptr;
}

void DepotScan::InterruptUnlessASale() {
    // A sale goes on to the end of the basket: stopped half way it would leave fruit in the basket
    // with no reason the player could see.
    if (transPair != nullptr && transPair->CanBeInterrupted() && !SaleRunning()) transPair->Interrupt();
}

void DepotScan::TryTransfer(IDepot& from, IDepot& to) {
    if (transPair == nullptr || !transPair->Active()) {
        transPair = from.Transfer(to, ResourceType::Default);
        return;
    }
    if (!transPair->Contains(from)) InterruptUnlessASale();
}

void DepotScan::Scan(Vector3 at, WaterCanDepot* can, BasketDepot* basket) {
    const int found = Engine::Physics::OverlapSphereNonAlloc(at, GameConfig<PlayerConfig>().ScanningRadius,
                                                             std::span<Engine::Handle<Engine::Collider>>(buffer),
                                                             GameSettings::instance().depotMask);
    if (found <= 0) {
        InterruptUnlessASale();
        return;
    }
    const bool basketShownNow = basket != nullptr && basket->gameObject().activeInHierarchy();
    Engine::Collider* nearest = nullptr;
    Engine::Collider* scalesHit = nullptr;
    float best = farthestHit;
    for (int i = 0; i < found; ++i) {
        Engine::Collider* hit = buffer[static_cast<std::size_t>(i)].Get();
        if (hit == nullptr) continue;
        if (scalesHit == nullptr && hit->gameObject().CompareTag(GardenTags::scales)) scalesHit = hit;
        const float distance = (hit->transform().position() - at).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = hit;
        }
    }
    // Fruit in the shown basket goes onto scales within reach, whatever depot is nearer: else a
    // bed or a tree beside the scales would take the scan and keep the sale from starting, or
    // stop it half way, with nothing on the screen to tell why.
    if (scalesHit != nullptr && basketShownNow && !basket->IsEmpty()) nearest = scalesHit;
    if (nearest == nullptr) return;
    Engine::GameObject& object = nearest->gameObject();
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
