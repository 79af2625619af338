#pragma once

// The saved plant records: a counter record (the number of plants is its CountUpgradable count) and
// one record per plant. The first plant ever created also carries TutorialPlant.

#include <cstdint>

namespace Pomvale {

// Plant kind n grows from seed kind n and bears the fruit of resource kind n + 1.
enum class PlantType { Default = 0, AppleTree = 1, LemonTree = 2, CherryTree = 3 };

struct PlantData {
    std::int32_t id = 0;       // the number of plants when it was created
    std::int32_t slotId = 0;   // the id of its bed
    PlantType type = PlantType::Default;
    std::int32_t level = 0;    // 0 to 3
    float growProgress = 0.0f;   // towards the next level; 0 after every level-up
};

// The plants counter record; count stays 0 (the count is the record's CountUpgradable).
struct Plants {
    std::int32_t count = 0;
};

struct TutorialPlant {
    bool _ = false;
};

}  // namespace Pomvale
