/*
 * Lays out bed records and counts them on one counter record, whose count before the raise becomes
 * the new bed's id. InitDefault makes the counter before the first bed because CreateSlot reads
 * it, so a new game starts with bed id 0 and a count of 1.
 */
#include "game/beds/PlantSlotsController.h"

#include "ECSGame/ECSUtils.h"
#include "game/GameConfig.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/plants/TreesConfig.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HalvernTools::ECSGame::Upgradable::CountUpgradable;

void PlantSlotsController::InitDefault() {
    CountUpgradableController::InitDefault();
    ECSUtils::CreateEntity(PlantSlots{}, CountUpgradable{0});
    CreateSlot();
}

Engine::Entity PlantSlotsController::Entity() { return ECSUtils::GetSingleEntity<PlantSlots>(false); }

int PlantSlotsController::Count() { return GetCount(Entity()); }

Engine::Entity PlantSlotsController::CreateSlot() {
    const Engine::Entity counter = Entity();
    const Engine::Entity bed = ECSUtils::CreateEntity(PlantSlotData{GetCount(counter), PlantSlotPhase::Empty, -1, 0});
    SimpleDepotsController::CreateDepot(bed, HcUtils::ResourceType::Water, 0,
                                        GameConfig<TreesConfig>().GetUpgradeWaterPerLevel(0));
    ECSUtils::ModifyComponent<CountUpgradable>(counter, [](CountUpgradable& count) { ++count.count; });
    // Raised last, so that a listener finds the water record and the raised count in place.
    SlotCreated.Invoke(bed);
    return bed;
}

std::vector<Engine::Entity> PlantSlotsController::GetSlots() { return ECSUtils::GetAllEntitiesWith<PlantSlotData>(); }

}  // namespace Pomvale
