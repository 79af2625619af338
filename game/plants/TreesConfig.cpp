/*
 * Derives two balance values: a bed's water capacity, which doubles with each level, and the price
 * of a fruit kind.
 */
#include "game/plants/TreesConfig.h"

#include "engine/math/Mathf.h"
#include "game/GameConfig.h"

namespace Pomvale {

int TreesConfig::GetUpgradeWaterPerLevel(int level) const {
    // At the default base price, level 3 gives 8 x 10 = 80.
    const float product = Engine::Mathf::Pow(2.0f, static_cast<float>(level)) * static_cast<float>(Upgrade_BasePrice);
    return SaturatingTruncate(product);
}

int TreesConfig::GetFruitPrice(HcUtils::ResourceType type) const {
    switch (type) {
        case HcUtils::ResourceType::Apple: return Apple_Fruit_Price;
        case HcUtils::ResourceType::Lemon: return Lemon_Fruit_Price;
        case HcUtils::ResourceType::Cherry: return Cherry_Fruit_Price;
        default: return 1;
    }
}

}  // namespace Pomvale
