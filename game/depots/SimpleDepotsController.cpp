/*
 * Reads, adds and rewrites the saved depot values of whichever record the caller passes in.
 */
#include "game/depots/SimpleDepotsController.h"

#include "ECSGame/ECSUtils.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

SimpleDepotData SimpleDepotsController::GetData(Engine::Entity record) {
    return ECSUtils::GetComponentData<SimpleDepotData>(record);
}

void SimpleDepotsController::CreateDepot(Engine::Entity record, HcUtils::ResourceType type, int amount, int capacity) {
    ECSUtils::AddComponent(record, SimpleDepotData{type, amount, capacity});
}

void SimpleDepotsController::SetAmount(Engine::Entity record, int amount) {
    // Only Amount changes, with no clamp against Capacity here; the kind and the capacity stay as
    // CreateDepot stored them.
    ECSUtils::ModifyComponent<SimpleDepotData>(record, [amount](SimpleDepotData& data) { data.Amount = amount; });
}

}  // namespace Pomvale
