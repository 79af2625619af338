/*
 * Mirrors the amount as a float on arrival and limits timed spending.
 */
#include "kit/depots/PlantWaterDepot.h"

#include "engine/core/Time.h"

namespace HcUtils {

void PlantWaterDepot::Add(ResourceType kind) {
    SimpleDepot::Add(kind);
    rawAmount = static_cast<float>(Amount());
}

void PlantWaterDepot::Spend(float rate) {
    const float now = Engine::Time::time();
    // At rate 4 the gap must exceed 0.25 s; a longer gap still spends one unit.
    if (!(now > 1.0f / rate + _lastSpendTime)) return;
    _lastSpendTime = now;
    SetAmount(Amount() - 1);
}

}  // namespace HcUtils
