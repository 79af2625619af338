/*
 * Passes the configured haptic interval to the kit's depots through a static setter, on waking and
 * on every update.
 */
#include "game/PomvaleGeneralConfig.h"

#include "kit/depots/BaseDepot.h"

namespace Pomvale {

void PomvaleGeneralConfig::Awake() {
    BalanceSettings::Awake();
    HcUtils::BaseDepot::SetHapticInterval(minHapticInterval);
}

void PomvaleGeneralConfig::Update() { HcUtils::BaseDepot::SetHapticInterval(minHapticInterval); }

}  // namespace Pomvale
