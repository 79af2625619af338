#pragma once

// The saved bed records: a counter record (the number of beds is its CountUpgradable count) and one
// record per bed, which also carries the bed's water as SimpleDepotData.

#include <cstdint>

namespace Pomvale {

// A bed goes Empty, Inactive (planted, waiting to be dug), Active (dug); PlantGrown is never set.
enum class PlantSlotPhase { Empty = 0, Inactive = 1, Active = 2, PlantGrown = 3 };

// The beds counter record; count stays 0 (the count is the record's CountUpgradable).
struct PlantSlots {
    std::int32_t count = 0;
};

struct PlantSlotData {
    std::int32_t id = 0;        // the number of beds when it was created
    PlantSlotPhase phase = PlantSlotPhase::Empty;
    std::int32_t plantId = -1;  // id of the bed's plant record; -1 when none
    std::int32_t waterAmount = 0;   // always 0: the water is the record's SimpleDepotData
};

}  // namespace Pomvale
