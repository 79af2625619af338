#pragma once

// Money skins: each purchase pays the game's price for the number of skins already unlocked
// (free ones included) and unlocks one locked skin drawn at random, which it also selects.

#include <vector>

#include "ECSGame/skins/SkinsController.h"

namespace HalvernTools::ECSGame {

namespace Player::Money {
class PlayerMoneyController;
}

class MoneySkinController : public SkinsControllerOf<MoneySkin> {
public:
    // MoneySkinsViewConfig.instance's items; none without that scene object.
    [[nodiscard]] std::vector<const SkinViewConfig*> viewConfigs() override;
    [[nodiscard]] virtual int GetSkinPrice(int unlockedSkinsCount) = 0;

    [[nodiscard]] int nextSkinPrice();
    [[nodiscard]] Player::Money::PlayerMoneyController* moneyController();
    // False without a money controller.
    [[nodiscard]] bool enoughMoney();
    [[nodiscard]] bool buySkinAvailable();
    // Does nothing (and pays nothing) when every skin is unlocked or the money is not enough.
    void BuyRandomSkin();
};

}  // namespace HalvernTools::ECSGame
