/*
 * Prices the skins and passes each activation on to the listeners; stepping to the next skin goes
 * through ActivateSkin, so it is announced too.
 */
#include "game/levels/PomvaleMoneySkinController.h"

#include <cstdint>
#include <limits>

#include "foundation/UtilsMath.h"
#include "game/GameConfig.h"
#include "game/levels/PomvaleMoneySkinConfig.h"

namespace Pomvale {

void PomvaleMoneySkinController::ActivateSkin(int index) {
    MoneySkinController::ActivateSkin(index);
    SkinActivated.Invoke(index);
}

int PomvaleMoneySkinController::GetSkinPrice(int unlockedSkinsCount) {
    const PomvaleMoneySkinConfig& config = GameConfig<PomvaleMoneySkinConfig>();
    // Widening priceBase first keeps the product out of int arithmetic; a price above the int
    // range then becomes 2147483647 instead of wrapping.
    const std::int64_t price =
        static_cast<std::int64_t>(config.priceBase) * HalvernTools::Utils::Pow(config.priceMul, unlockedSkinsCount - 1);
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(price > most ? most : (price < least ? least : price));
}

// With three skins the index runs 0, 1, 2 and then 0 again.
void PomvaleMoneySkinController::IterateSkin() { ActivateSkin((activeSkinInd() + 1) % SkinsCount); }

void PomvaleMoneySkinController::OnInited() {
    MoneySkinController::OnInited();
    InvokeSkinActivated(activeSkinInd());
}

}  // namespace Pomvale
