#pragma once

// The plant records: a counter record (Plants with its CountUpgradable count) and one record per
// plant with its kind, level and growth, and its fruit as SimpleDepotData. The first plant ever
// created is the tutorial plant.

#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/entities/Entity.h"
#include "game/plants/PlantData.h"
#include "kit/resources/ResourceType.h"

namespace Pomvale {

class PlantsController final : public HalvernTools::ECSGame::Upgradable::CountUpgradableController {
public:
    // The counter record with a count of 0.
    void InitDefault() override;
    [[nodiscard]] int GetMaxCount(Engine::Entity /*upgradable*/) override { return 10000; }
    // The single record with Plants.
    [[nodiscard]] Engine::Entity Entity();
    [[nodiscard]] int Count();
    // A new plant record of that kind for the bed record, with an empty fruit depot record of the
    // kind's fruit; the plant count grows by one.
    Engine::Entity CreatePlant(PlantType type, Engine::Entity bed);
    // The record whose PlantData.id is id; the null entity when there is none.
    [[nodiscard]] Engine::Entity GetPlant(int id);
    // The single record with TutorialPlant.
    [[nodiscard]] Engine::Entity GetTutorialPlant();
};

// The fruit kind that plant kind bears: the resource registry's entry for it, or, without a
// registry, kind value + 1 (Apple, Lemon, Cherry); Default for any other kind.
[[nodiscard]] HcUtils::ResourceType FruitOf(PlantType type);

}  // namespace Pomvale
