#pragma once

#include "foundation/BalanceSettings.h"

namespace Pomvale {

// Balance of the level rewards: the win money is base + location index x coef.
class PomvaleMoneyConfig final : public HalvernTools::BalanceSettings<PomvaleMoneyConfig> {
public:
    int levelWinMoneyBase = 50;
    int levelWinMoneyCoef = 0;

    [[nodiscard]] static constexpr float levelWinX3Chance() noexcept { return 0.25f; }   // read by nobody
};

}  // namespace Pomvale
