#pragma once

#include "ECSGame/Controller.h"
#include "engine/entities/Entity.h"
#include "game/depots/SimpleDepotData.h"

namespace Pomvale {

// Keeps the saved form of the depots of the well, the beds and the trees (SimpleDepotData on their
// records). It has no state of its own. A depot's amount is set from its record when its owner
// loads and written back on every change.
class SimpleDepotsController final : public HalvernTools::ECSGame::Controller {
public:
    // The record's SimpleDepotData (EngineError when it has none).
    [[nodiscard]] static SimpleDepotData GetData(Engine::Entity record);
    // Adds SimpleDepotData with these values to the record.
    static void CreateDepot(Engine::Entity record, HcUtils::ResourceType type, int amount, int capacity);
    // Changes the Amount of the record's SimpleDepotData in place.
    static void SetAmount(Engine::Entity record, int amount);
};

}  // namespace Pomvale
