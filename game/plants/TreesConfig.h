#pragma once

#include "foundation/BalanceSettings.h"
#include "kit/resources/ResourceType.h"

namespace Pomvale {

// Balance of seeds, fruit and bed water. Seed prices grow by the kind's factor per purchase; the
// apple seed's base price is also the start money.
class TreesConfig final : public HalvernTools::BalanceSettings<TreesConfig> {
public:
    int Apple_Seed_BasePrice = 10;
    float Apple_Seed_PriceCoef = 2.0f;
    int Apple_Fruit_Price = 1;
    float Apple_RipeningTimePerFruit = 3.0f;   // seconds
    int Lemon_Seed_BasePrice = 99;
    float Lemon_Seed_PriceCoef = 3.0f;
    int Lemon_Fruit_Price = 10;
    float Lemon_RipeningTimePerFruit = 3.0f;
    int Cherry_Seed_BasePrice = 999;
    float Cherry_Seed_PriceCoef = 10.0f;
    int Cherry_Fruit_Price = 100;
    float Cherry_RipeningTimePerFruit = 3.0f;
    int MaxFruits = 15;                        // capacity written into a new plant's fruit record
    float Upgrade_Time = 3.0f;                 // read by nobody
    int Upgrade_BasePrice = 10;                // bed water capacity at level 0
    float Upgrade_PriceCoef = 1.0f;            // read by nobody

    // 2^level x Upgrade_BasePrice in single precision, truncated (saturating): the bed's water capacity.
    [[nodiscard]] int GetUpgradeWaterPerLevel(int level) const;
    // Money per fruit of that kind on the scales; 1 for any other kind.
    [[nodiscard]] int GetFruitPrice(HcUtils::ResourceType type) const;
};

}  // namespace Pomvale
