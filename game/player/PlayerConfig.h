#pragma once

#include "foundation/BalanceSettings.h"

namespace Pomvale {

// Balance of the player character: can and basket capacities, the depot scan, walking and climbing.
class PlayerConfig final : public HalvernTools::BalanceSettings<PlayerConfig> {
public:
    int BottleVolume = 30;          // capacity of the watering can
    int FruitsBasketVolume = 30;    // capacity of the basket, and the scales' reference for their fill
    float ScanningInterval = 0.1f;  // seconds between two depot scans
    float ScanningRadius = 2.0f;    // world units
    float MoveSpeed = 3.0f;         // top walking speed in the garden
    float ClimbSpeed = 3.0f;        // climbing speed in the well
};

}  // namespace Pomvale
