#pragma once

// The hard-currency counter. The framework keeps no hard-currency balance, so its real value is -1.

#include "ECSGame/money/PlayerCurrencyView.h"

namespace HalvernTools::ECSGame {

class HardCurrencyView : public Player::Money::PlayerCurrencyView {
public:
    Engine::Handle<TweenInTime> notEnoughTween;

    [[nodiscard]] double realValue() const override { return -1.0; }
};

}  // namespace HalvernTools::ECSGame
