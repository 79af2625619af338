#pragma once

#include "foundation/BalanceSettings.h"

namespace Pomvale {

// General balance of the game: the debug camera index and the shortest interval between two depot
// vibrations. The kit cannot see the game, so this config hands its interval to every depot when it
// wakes and again every frame (a value edited at run time takes effect at once).
class PomvaleGeneralConfig final : public HalvernTools::BalanceSettings<PomvaleGeneralConfig> {
public:
    int CameraIndex = 0;               // the active virtual camera, stepped by the game's debug page
    float minHapticInterval = 0.25f;   // seconds

    void Awake() override;
    void Update() override;
};

}  // namespace Pomvale
