/*
 * Links a plant to its fruit depot and keeps the amount in the plant's record. Awake connects a
 * handler that copies depot changes to the record, and LoadFromEntity rebuilds the saved fruit one
 * by one through CreateFruit. The depot opens when the plant is loaded full-grown or becomes so.
 */
#include "game/plants/TreePlant.h"

#include <algorithm>

#include "ECSGame/ECSUtils.h"
#include "game/GameConfig.h"
#include "game/depots/SimpleDepotData.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/plants/TreesConfig.h"
#include "game/tutorial/TutorialChapter_CollectFruits.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HcUtils::ResourceType;

// Null when the handle is empty or holds another kind of component, so each caller here checks the
// result.
HcUtils::TreeDepot* TreePlant::Depot() const { return dynamic_cast<HcUtils::TreeDepot*>(depotBehaviour.Get()); }

bool TreePlant::IsLocked() const {
    const HcUtils::TreeDepot* depot = Depot();
    return depot == nullptr || depot->Locked();
}

float TreePlant::FruitInterval() const {
    // With so short an interval, a fruit is due at nearly every MakeFruits call while the chapter
    // is active.
    if (TutorialChapter_CollectFruits::IsActive) return 0.0001f;
    const HcUtils::TreeDepot* depot = Depot();
    const TreesConfig& config = GameConfig<TreesConfig>();
    switch (depot == nullptr ? ResourceType::Default : depot->ResourceType()) {
        case ResourceType::Apple: return config.Apple_RipeningTimePerFruit;
        case ResourceType::Lemon: return config.Lemon_RipeningTimePerFruit;
        case ResourceType::Cherry: return config.Cherry_RipeningTimePerFruit;
        default: return 1.0f;
    }
}

void TreePlant::Awake() {
    SetGrowLevel(Level());
    HcUtils::TreeDepot* depot = Depot();
    if (depot == nullptr) return;
    fruitChanged = depot->ValuesChanged.Connect(this, [](TreePlant& tree) {
        const Engine::Entity record = tree.Entity();
        const HcUtils::TreeDepot* fruit = tree.Depot();
        // Before Load, or once the record is gone, a depot change is simply not stored.
        if (record.IsNull() || fruit == nullptr || !ECSUtils::Exists(record)) return;
        SimpleDepotsController::SetAmount(record, fruit->Amount());
    });
}

void TreePlant::OpenDepot() {
    if (HcUtils::TreeDepot* depot = Depot()) {
        depot->Unlock();
        depot->SetColldierEnabled(true);
    }
}

void TreePlant::LoadFromEntity() {
    BasePlant::LoadFromEntity();
    // Read before any fruit is added, because the handler from Awake writes the depot's amount
    // into this same record.
    const int saved = SimpleDepotsController::GetData(Entity()).Amount;
    if (IsMaxLevel()) OpenDepot();
    HcUtils::TreeDepot* depot = Depot();
    if (depot == nullptr) return;
    // A depot the template left unset starts empty, so the saved fruit are counted from zero.
    if (depot->_amount < 0) depot->_amount = 0;
    // The count comes from the save file: never more fruit than the depot can hang.
    const int count = std::clamp(saved, 0, std::max(depot->Capacity(), 0));
    // A saved 9 with a capacity of 6 makes 6 fruit; a negative number makes none.
    for (int i = 0; i < count; ++i) CreateFruit();
}

void TreePlant::OnGrown() {
    BasePlant::OnGrown();
    // The base step has already raised the level, so going from 2 to 3 opens the depot.
    if (IsMaxLevel()) OpenDepot();
}

void TreePlant::CreateFruit() {
    HcUtils::TreeDepot* depot = Depot();
    if (depot != nullptr && !depot->IsFull()) depot->Add(depot->ResourceType());
}

}  // namespace Pomvale
