#pragma once

#include "foundation/BalanceSettings.h"

namespace Pomvale {

// Balance of the money skins: the n-th skin bought costs priceBase x priceMul^(n - 1).
class PomvaleMoneySkinConfig final : public HalvernTools::BalanceSettings<PomvaleMoneySkinConfig> {
public:
    int priceBase = 200;
    int priceMul = 2;
};

}  // namespace Pomvale
