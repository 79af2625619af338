#pragma once

// A bed in the scene, made by the beds view from its template and given its record. It shows one
// ground tile per phase and, while planted and not yet dug, its dig target. Once dug (Active) its
// water depot is open and every time it fills the plant grows a level; below the top level the
// water is emptied for the next fill, at the top level the bed closes its water (locked, full,
// collider off, indicator hidden) and the tree's fruit depot takes over; it stays locked when the
// transfer that brought the last water ends, as it loads after a restart. The water never holds
// more than the capacity allows (a growing plant's bed keeps one unit of room), also when the
// capacity is lowered while the game runs, and cutting it back grows nothing. The bed's phase and
// plant are written into its record when they change, its water at every change of the depot.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/entities/Entity.h"
#include "engine/physics/Collider.h"
#include "game/beds/DrynessIndicator.h"
#include "game/beds/PlantSlotData.h"
#include "game/plants/IPlant.h"
#include "game/store/SeedStoreData.h"
#include "kit/IValidatable.h"
#include "kit/depots/PlantWaterDepot.h"

namespace Pomvale {

class PlantSlot final : public Engine::Component, public HcUtils::IValidatable {
public:
    std::vector<Engine::Handle<Engine::GameObject>> phaseTiles;   // index = phase value
    Engine::Handle<HcUtils::PlantWaterDepot> waterDepot;
    Engine::Handle<DrynessIndicator> drynessIndicator;
    Engine::Handle<Engine::GameObject> digTarget;
    Engine::Handle<Engine::Collider> waterDepotCollider;

    // The bed's plant; nullptr when it has none (or its object is gone).
    [[nodiscard]] IPlant* Plant() const;
    [[nodiscard]] PlantSlotPhase Phase() const noexcept { return phase; }
    [[nodiscard]] Engine::Entity Entity() const noexcept { return entity; }
    // The view gives the bed its record before the bed starts.
    void SetEntity(Engine::Entity record) noexcept { entity = record; }

    // Plants a seed (AppleSeed, LemonSeed or CherrySeed; anything else does nothing): a plant record
    // and its view, the bed Inactive with its dig target shown.
    void PlantSeed(InventoryItemType type);
    // Digging: the bed Active, its water open, the plant at once one level up.
    void Activate();
    // Phase and tiles: the dig target only in Inactive, tile k only for k = phase.
    void SetGroundState(PlantSlotPhase newPhase);
    // Instantiates the plant of the record under the bed; it loads itself from the record.
    void CreatePlantView(Engine::Entity plantRecord);

    // While Active with a plant: the water capacity follows the config, and water above what the
    // bed may hold is cut back without counting as a fill.
    void ValidateValues() override;

    void Awake() override;
    // Loads the bed from its record.
    void Start() override;
    // While Active with a plant: ValidateValues, then fruit for a full-grown tree with an open depot.
    void Update() override;

private:
    void OnWaterFilled();
    void SaveWater();
    void WriteSlot();
    // The capacity for a grown tree (its bed stays full), one less for a growing plant.
    [[nodiscard]] int MostWater() const;
    // Sets the water; reaching the capacity this way grows nothing.
    void SetWaterWithoutGrowth(int amount);
    // A grown tree's bed stays locked, also after a transfer into it has ended.
    void KeepGrownBedClosed();

    Engine::Handle<Engine::Component> plant;
    PlantSlotPhase phase = PlantSlotPhase::Empty;
    int plantId = -1;
    Engine::Entity entity = Engine::Entity::Null();
    bool settingWater = false;
    Engine::Connection waterFilled;
    Engine::Connection waterChanged;
    Engine::Connection waterTransferFinished;
};

}  // namespace Pomvale
