#pragma once

#include "foundation/BalanceSettings.h"

namespace Pomvale {

// Balance of the progress skins: the percents a won level gives, drawn from min to max inclusive.
class PomvaleProgressSkinConfig final : public HalvernTools::BalanceSettings<PomvaleProgressSkinConfig> {
public:
    int percentsPerLevelMin = 20;
    int percentsPerLevelMax = 40;
};

}  // namespace Pomvale
