#pragma once

#include "foundation/BalanceSettings.h"

namespace Pomvale {

// Balance of the well: how far its surface sinks and how fast it refills.
class WellConfig final : public HalvernTools::BalanceSettings<WellConfig> {
public:
    float WaterLevel_DownPerVolume = 100.0f;   // per hundredth of free space, in 10^-5 world units
    float WaterLevel_UpPerSecond = 10.0f;      // whole units per second
};

}  // namespace Pomvale
