/*
 * Looks up a seed kind's display data by index and computes its price from the balance config.
 */
#include "game/store/ItemsManager.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "game/GameConfig.h"
#include "game/plants/TreesConfig.h"

namespace Pomvale {

InventoryItemInfo* ItemsManager::GetItemInfo(InventoryItemType t) {
    const int index = static_cast<int>(t);
    // The sign is tested before the cast, because -1 as std::size_t would be a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

int ItemsManager::GetPrice(InventoryItemType t, int level) {
    const TreesConfig& config = GameConfig<TreesConfig>();
    int basePrice = 0;
    float factor = 0.0f;
    switch (t) {
        case InventoryItemType::AppleSeed:
            basePrice = config.Apple_Seed_BasePrice;
            factor = config.Apple_Seed_PriceCoef;
            break;
        case InventoryItemType::LemonSeed:
            basePrice = config.Lemon_Seed_BasePrice;
            factor = config.Lemon_Seed_PriceCoef;
            break;
        case InventoryItemType::CherrySeed:
            basePrice = config.Cherry_Seed_BasePrice;
            factor = config.Cherry_Seed_PriceCoef;
            break;
        default: return 0;
    }
    // With base price 20 and factor 1.5, level 1 gives 1.5^0 * 20 = 20 and level 3 gives 1.5^2 *
    // 20 = 45.
    const float price = Engine::Mathf::Pow(factor, static_cast<float>(level - 1)) * static_cast<float>(basePrice);
    // 2^31 and beyond (or no number at all) does not fit the price's type.
    if (!(std::fabs(price) < 2147483648.0f)) {
        Engine::Log::Error("ItemsManager: the price of seed kind %d at level %d is beyond the int range; %d is used",
                           static_cast<int>(t), level, std::numeric_limits<int>::max());
        // A product too far below zero ends here as well, so a broken config makes a seed
        // unaffordable rather than free.
        return std::numeric_limits<int>::max();
    }
    return SaturatingTruncate(price);
}

}  // namespace Pomvale
