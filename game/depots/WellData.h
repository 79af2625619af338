#pragma once

#include <cstdint>

namespace Pomvale {

// The well record: the local wall-clock moment of the last refill step, in 100-ns ticks since
// 0001-01-01.
struct WellData {
    std::int64_t lastRaiseTime = 0;
};

}  // namespace Pomvale
