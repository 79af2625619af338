/*
 * Creates plant records and finds them by id or by the tutorial mark. A single counter record
 * supplies the ids, so it has to exist before CreatePlant is called; the count grows only after
 * the plant and its fruit depot are made.
 */
#include "game/plants/PlantsController.h"

#include "ECSGame/ECSUtils.h"
#include "game/GameConfig.h"
#include "game/beds/PlantSlotData.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/plants/TreesConfig.h"
#include "kit/resources/ResourceManager.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HalvernTools::ECSGame::Upgradable::CountUpgradable;
using HcUtils::ResourceType;

HcUtils::ResourceType FruitOf(PlantType type) {
    const int value = static_cast<int>(type);
    // Other kinds are turned away before the registry is asked.
    if (value < 1 || value > 3) return ResourceType::Default;
    if (HcUtils::ResourceManager* registry = HcUtils::ResourceManager::instance()) {
        if (const HcUtils::ResourceInfo* info = registry->GetResourceInfo(type)) return info->type;
    }
    // Reached without a registry, or when it has no entry for the kind: LemonTree, 2, gives
    // resource kind 3.
    return static_cast<ResourceType>(value + 1);
}

void PlantsController::InitDefault() {
    CountUpgradableController::InitDefault();
    ECSUtils::CreateEntity(Plants{}, CountUpgradable{0});
}

Engine::Entity PlantsController::Entity() { return ECSUtils::GetSingleEntity<Plants>(false); }

int PlantsController::Count() { return GetCount(Entity()); }

Engine::Entity PlantsController::CreatePlant(PlantType type, Engine::Entity bed) {
    const Engine::Entity counter = Entity();
    const int n = GetCount(counter);
    const int slotId = ECSUtils::GetComponentData<PlantSlotData>(bed).id;
    const Engine::Entity plant = ECSUtils::CreateEntity(PlantData{n, slotId, type, 0, 0.0f});
    // The count was read before it grows, so the plant made at count 0 has id 0 and alone gets the
    // mark here.
    if (n == 0) ECSUtils::AddComponent(plant, TutorialPlant{});
    // The plant's own entity carries the depot record; TreePlant restores its fruit from it and
    // writes changes back.
    SimpleDepotsController::CreateDepot(plant, FruitOf(type), 0, GameConfig<TreesConfig>().MaxFruits);
    ECSUtils::ModifyComponent<CountUpgradable>(counter, [](CountUpgradable& count) { ++count.count; });
    return plant;
}

Engine::Entity PlantsController::GetPlant(int id) {
    return ECSUtils::GetEntityWith<PlantData>([id](const PlantData& data) { return data.id == id; });
}

Engine::Entity PlantsController::GetTutorialPlant() { return ECSUtils::GetSingleEntity<TutorialPlant>(false); }

}  // namespace Pomvale
