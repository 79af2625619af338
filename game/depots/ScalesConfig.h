#pragma once

#include "foundation/BalanceSettings.h"

namespace Pomvale {

// Balance of the scales: the income factor when the pan is filled beyond the threshold.
class ScalesConfig final : public HalvernTools::BalanceSettings<ScalesConfig> {
public:
    float Scales_x2_Multiplier = 2.0f;
    float Scales_x2_Threshold_Percents = 85.0f;   // percent of the basket's capacity
};

}  // namespace Pomvale
