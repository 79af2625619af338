/*
 * Runs one garden bed from planting to fruit and keeps its record in step with the scene.
 * PlantSeed makes the plant's record and view, Activate opens the bed for water, and each fill
 * grows the plant until its top level, after which Update has it make fruits. The water depot
 * drives this through its events: Filled grows, ValuesChanged saves the amount, TransferFinished
 * closes a grown bed again. Awake prepares an empty bed, and Start then restores the saved one, so
 * the entity must be set before Start.
 */
#include "game/beds/PlantSlot.h"

#include <algorithm>

#include "ECSGame/ECSUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/GameConfig.h"
#include "game/PomvaleRoot.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/plants/PlantData.h"
#include "game/plants/PlantsController.h"
#include "game/plants/PlantsManager.h"
#include "game/plants/TreesConfig.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

namespace {

// Throws instead of returning null, so callers can use the reference unchecked.
PlantsController& PlantRecords() {
    auto* plants = HalvernTools::ECSGame::Controller::Get<PlantsController>();
    if (plants == nullptr) throw HalvernTools::ToolkitError("PlantSlot: there is no plants controller");
    return *plants;
}

// Seed kind n grows plant kind n; the scene's plant list says so for the kinds it has.
PlantType PlantOf(InventoryItemType seed) {
    // Without a manager or a matching entry the number carries over: seed 2 becomes plant kind 2.
    if (PlantsManager* manager = PlantsManager::instance()) {
        if (const PlantInfo* info = manager->GetPlantInfo(seed)) return info->type;
    }
    return static_cast<PlantType>(static_cast<int>(seed));
}

}  // namespace

// The handle holds a component, so the interface is recovered by a cast on each call. The result
// is null for a bed without a plant view, which callers must check.
IPlant* PlantSlot::Plant() const { return dynamic_cast<IPlant*>(plant.Get()); }

void PlantSlot::Awake() {
    HcUtils::PlantWaterDepot* water = waterDepot.Get();
    if (DrynessIndicator* indicator = drynessIndicator.Get()) {
        if (water != nullptr) indicator->SetDepot(*water);
        indicator->SetActive(false);
    }
    if (water != nullptr) {
        water->Lock();
        waterFilled = water->Filled.Connect(this, &PlantSlot::OnWaterFilled);
        waterChanged = water->ValuesChanged.Connect(this, &PlantSlot::SaveWater);
        // The transfer that brought a grown tree its last water unlocks the bed when it ends; the
        // bed closes again, as it loads after a restart.
        waterTransferFinished = water->TransferFinished.Connect(this, &PlantSlot::KeepGrownBedClosed);
    }
    // Changes only what is shown; the record is not written, so Start can still read the saved
    // phase.
    SetGroundState(PlantSlotPhase::Empty);
}

void PlantSlot::Start() {
    // Returning here leaves the bed as Awake set it: empty, with its water locked and the
    // indicator hidden.
    if (entity.IsNull() || !ECSUtils::Exists(entity)) {
        Engine::Log::Error("PlantSlot: the bed '%s' has no record", gameObject().name().c_str());
        return;
    }
    const PlantSlotData data = ECSUtils::GetComponentData<PlantSlotData>(entity);
    plantId = data.plantId;
    SetGroundState(data.phase);
    // A seed planted before this first start (two bought in one frame) already made the view.
    if (data.plantId >= 0 && plant.Get() == nullptr) {
        const Engine::Entity plantRecord = PlantRecords().GetPlant(data.plantId);
        if (plantRecord.IsNull()) {
            Engine::Log::Error("PlantSlot: bed %d names plant %d, which does not exist", data.id, data.plantId);
        } else {
            CreatePlantView(plantRecord);
        }
    }
    HcUtils::PlantWaterDepot* water = waterDepot.Get();
    DrynessIndicator* indicator = drynessIndicator.Get();
    const IPlant* grown = Plant();
    switch (phase) {
        case PlantSlotPhase::Empty:
        case PlantSlotPhase::Inactive:
            if (water != nullptr) water->Lock();
            if (indicator != nullptr) indicator->SetActive(false);
            if (Engine::Collider* collider = waterDepotCollider.Get()) collider->SetEnabled(true);
            break;
        case PlantSlotPhase::Active:
            if (grown != nullptr && grown->IsMaxLevel()) {
                if (indicator != nullptr) indicator->SetActive(false);
                if (water != nullptr) water->Lock();
                if (Engine::Collider* collider = waterDepotCollider.Get()) collider->SetEnabled(false);
            } else {
                if (water != nullptr) water->Unlock();
                if (indicator != nullptr) indicator->SetActive(true);
            }
            break;
        // Nothing is switched here, so the water stays locked and the indicator hidden, as Awake
        // left them.
        case PlantSlotPhase::PlantGrown: break;
    }
    // The capacity first, as the first frame would set it: a template whose capacity is below the
    // saved water would otherwise count the restored water as a fill and grow the plant. Setting it
    // writes the template's amount, so the saved one is read before.
    const int savedWater = SimpleDepotsController::GetData(entity).Amount;
    ValidateValues();
    SetWaterWithoutGrowth(std::min(savedWater, MostWater()));
}

void PlantSlot::SetGroundState(PlantSlotPhase newPhase) {
    phase = newPhase;
    if (Engine::GameObject* target = digTarget.Get()) target->SetActive(phase == PlantSlotPhase::Inactive);
    // A tile's position in phaseTiles must equal the number of its phase. At most one tile is on,
    // and a phase without a tile turns them all off.
    for (std::size_t k = 0; k < phaseTiles.size(); ++k) {
        if (Engine::GameObject* tile = phaseTiles[k].Get())
            tile->SetActive(static_cast<int>(k) == static_cast<int>(phase));
    }
}

void PlantSlot::PlantSeed(InventoryItemType type) {
    const int value = static_cast<int>(type);
    // Only kinds 1 to 3 can be planted; other values leave the bed and its record untouched.
    if (value < 1 || value > 3) return;
    const Engine::Entity plantRecord = PlantRecords().CreatePlant(PlantOf(type), entity);
    plantId = ECSUtils::GetComponentData<PlantData>(plantRecord).id;
    // Set ahead of WriteSlot, which saves the members. The record is written before the view is
    // made, so it names the plant even if the view cannot be created.
    phase = PlantSlotPhase::Inactive;
    WriteSlot();
    CreatePlantView(plantRecord);
    SetGroundState(PlantSlotPhase::Inactive);
}

// Makes the plant's object as a child of the bed and binds it to its record. On failure the plant
// handle stays empty, and Update then leaves the bed alone.
void PlantSlot::CreatePlantView(Engine::Entity plantRecord) {
    const PlantType type = ECSUtils::GetComponentData<PlantData>(plantRecord).type;
    PlantsManager* manager = PlantsManager::instance();
    const PlantInfo* info = manager == nullptr ? nullptr : manager->GetPlantInfo(type);
    const Engine::GameObject* plantTemplate = info == nullptr ? nullptr : info->Template.Get();
    if (plantTemplate == nullptr) {
        Engine::Log::Error("PlantSlot: no plant template for plant type %d", static_cast<int>(type));
        return;
    }
    Engine::GameObject& made = Engine::Instantiate(*plantTemplate, &transform());
    IPlant* madePlant = made.GetComponent<IPlant>();
    if (madePlant == nullptr) {
        Engine::Log::Error("PlantSlot: the template of plant type %d has no plant", static_cast<int>(type));
        return;
    }
    plant = dynamic_cast<Engine::Component*>(madePlant);
    madePlant->Load(plantRecord);
}

// Checks no phase itself, and each call grows the plant by a step, so call it once per planting.
// The new phase is set first because WriteSlot saves it at the end.
void PlantSlot::Activate() {
    SetGroundState(PlantSlotPhase::Active);
    if (HcUtils::PlantWaterDepot* water = waterDepot.Get()) water->Unlock();
    if (DrynessIndicator* indicator = drynessIndicator.Get()) indicator->SetActive(true);
    if (IPlant* grown = Plant()) grown->Grow(true);
    WriteSlot();
}

// Runs every frame for an active bed with a plant, so a changed balance takes effect without a
// restart.
void PlantSlot::ValidateValues() {
    if (phase != PlantSlotPhase::Active || Plant() == nullptr) return;
    HcUtils::PlantWaterDepot* water = waterDepot.Get();
    if (water == nullptr) return;
    water->SetCapacity(GameConfig<TreesConfig>().GetUpgradeWaterPerLevel(0));
    // A capacity lowered while the bed holds more (the balance edited in the running game) cuts
    // the water back; that is no fill.
    if (water->Amount() > MostWater()) SetWaterWithoutGrowth(MostWater());
}

// With a capacity of 10, a growing plant's bed may be set to at most 9 and a grown one's to 10. A
// saved amount of 10 is thus restored as 9 while the plant still grows, and the next unit fills
// it.
int PlantSlot::MostWater() const {
    const HcUtils::PlantWaterDepot* water = waterDepot.Get();
    if (water == nullptr) return 0;
    const IPlant* grown = Plant();
    if (grown == nullptr || grown->IsMaxLevel()) return std::max(water->Capacity(), 0);
    // A growing plant's bed keeps room for the landing that fills it: full without growing, it
    // could never be watered again.
    return std::max(water->Capacity() - 1, 0);
}

// The flag makes OnWaterFilled ignore a fill raised by this call. SaveWater does not test it, so
// the new amount can still reach the record.
void PlantSlot::SetWaterWithoutGrowth(int amount) {
    HcUtils::PlantWaterDepot* water = waterDepot.Get();
    if (water == nullptr) return;
    settingWater = true;
    try {
        water->SetAmount(amount);
    } catch (...) {
        // Cleared on an exception too; left set, it would make the bed ignore later fills and the
        // plant would stop growing.
        settingWater = false;
        throw;
    }
    settingWater = false;
}

void PlantSlot::KeepGrownBedClosed() {
    const IPlant* grown = Plant();
    // A plant that can still grow is left open for the next transfer.
    if (phase != PlantSlotPhase::Active || grown == nullptr || !grown->IsMaxLevel()) return;
    if (HcUtils::PlantWaterDepot* water = waterDepot.Get()) water->Lock();
}

void PlantSlot::Update() {
    if (phase != PlantSlotPhase::Active) return;
    IPlant* grown = Plant();
    if (grown == nullptr) return;
    ValidateValues();
    // Asked every frame, so a locked plant resumes making fruits once its lock is gone.
    if (grown->IsMaxLevel() && !grown->IsLocked()) grown->MakeFruits();
}

void PlantSlot::OnWaterFilled() {
    IPlant* grown = Plant();
    if (settingWater || grown == nullptr || grown->IsMaxLevel()) return;
    grown->Grow(true);
    HcUtils::PlantWaterDepot* water = waterDepot.Get();
    // Asked again because Grow may just have reached the top level. Below it the bed is emptied
    // for the next round of watering; at it the bed is closed for good and keeps its water.
    if (!grown->IsMaxLevel()) {
        if (water != nullptr) water->SetAmount(0);
        return;
    }
    if (DrynessIndicator* indicator = drynessIndicator.Get()) indicator->SetActive(false);
    if (water != nullptr) water->Lock();
    if (Engine::Collider* collider = waterDepotCollider.Get()) collider->SetEnabled(false);
}

void PlantSlot::SaveWater() {
    const HcUtils::PlantWaterDepot* water = waterDepot.Get();
    // Depot events can come before the bed has a record or after its world is gone; nothing is
    // saved then.
    if (water == nullptr || entity.IsNull() || !ECSUtils::Exists(entity)) return;
    SimpleDepotsController::SetAmount(entity, water->Amount());
}

void PlantSlot::WriteSlot() {
    if (entity.IsNull() || !ECSUtils::Exists(entity)) return;
    const int writtenPlant = plantId;
    const PlantSlotPhase writtenPhase = phase;
    // Adds the component when the entity lacks it; otherwise only these two fields change, and the
    // bed's id is kept.
    ECSUtils::AddOrModifyComponent<PlantSlotData>(entity, [writtenPlant, writtenPhase](PlantSlotData& data) {
        data.plantId = writtenPlant;
        data.phase = writtenPhase;
    });
}

}  // namespace Pomvale
