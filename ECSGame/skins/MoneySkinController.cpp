/*
 * Sells random locked skins against the money controller's balance. The price is never stored: it
 * is worked out from the count of unlocked skins at each call, so it follows every unlock. The
 * same two tests decide whether a purchase is on offer and whether BuyRandomSkin goes ahead.
 */
#include "ECSGame/skins/MoneySkinController.h"

#include "ECSGame/money/PlayerMoneyController.h"
#include "foundation/UtilsRandom.h"

namespace HalvernTools::ECSGame {

std::vector<const SkinViewConfig*> MoneySkinController::viewConfigs() {
    std::vector<const SkinViewConfig*> configs;
    if (const MoneySkinsViewConfig* view = MoneySkinsViewConfig::instance()) {
        for (const MoneySkinViewConfig& item : view->items) configs.push_back(&item);
    }
    return configs;
}

int MoneySkinController::nextSkinPrice() { return GetSkinPrice(unlockedSkinsCount()); }

Player::Money::PlayerMoneyController* MoneySkinController::moneyController() {
    return Get<Player::Money::PlayerMoneyController>();
}

bool MoneySkinController::enoughMoney() {
    Player::Money::PlayerMoneyController* money = moneyController();
    return money != nullptr && money->amount() >= static_cast<double>(nextSkinPrice());
}

bool MoneySkinController::buySkinAvailable() { return anySkinLocked() && enoughMoney(); }

void MoneySkinController::BuyRandomSkin() {
    if (!anySkinLocked() || !enoughMoney()) return;
    // Paying comes before UnlockSkin because the price depends on the unlocked count: with 3 skins
    // unlocked this pays GetSkinPrice(3), while after the unlock the same expression would give
    // GetSkinPrice(4).
    moneyController()->PayMoney(static_cast<double>(GetSkinPrice(unlockedSkinsCount())));
    std::vector<int> locked;
    Engine::EntityBuffer<Skin> buffer = skins();
    for (std::size_t i = 0; i < buffer.Length(); ++i) {
        if (buffer.Get(i).locked) locked.push_back(static_cast<int>(i));
    }
    const int pick = Utils::Random(0, static_cast<int>(locked.size()) - 1);
    UnlockSkin(locked[static_cast<std::size_t>(pick)]);
}

}  // namespace HalvernTools::ECSGame
