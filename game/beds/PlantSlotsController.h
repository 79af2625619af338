#pragma once

// The bed records: a counter record (PlantSlots with its CountUpgradable count) and one record per
// bed with its phase, its plant's id and its water as SimpleDepotData. A new game has one empty
// bed; every purchase lays out one more (the newest bed is always the empty one).

#include <vector>

#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/core/Event.h"
#include "engine/entities/Entity.h"
#include "game/beds/PlantSlotData.h"

namespace Pomvale {

class PlantSlotsController final : public HalvernTools::ECSGame::Upgradable::CountUpgradableController {
public:
    // Raised with each new bed record, after it is complete.
    Engine::Event<Engine::Entity> SlotCreated;

    // The counter record, then one empty bed.
    void InitDefault() override;
    [[nodiscard]] int GetMaxCount(Engine::Entity /*upgradable*/) override { return 10000; }
    // The single record with PlantSlots.
    [[nodiscard]] Engine::Entity Entity();
    [[nodiscard]] int Count();
    // A new empty bed record with an empty water depot record of the configured capacity; the bed
    // count grows by one, then SlotCreated.
    Engine::Entity CreateSlot();
    // Every bed record, in the store's order.
    [[nodiscard]] std::vector<Engine::Entity> GetSlots();
};

}  // namespace Pomvale
