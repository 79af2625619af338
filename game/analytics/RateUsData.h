#pragma once

#include <cstdint>

namespace Pomvale {

// The rate-us record: how often the window was closed (3 or more after a rating) and the game-time
// controller's total time at the last close, in seconds.
struct RateUsData {
    std::int32_t showTimes = 0;
    float lastShownTime = 0.0f;
};

}  // namespace Pomvale
