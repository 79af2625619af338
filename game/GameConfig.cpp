#include "game/GameConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Pomvale {

int SaturatingTruncate(float value) noexcept {
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable; every float below it and at or above -2^31 fits an int.
    constexpr float limit = 2147483648.0f;
    if (value >= limit) return std::numeric_limits<std::int32_t>::max();
    if (value < -limit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(value);
}

}  // namespace Pomvale
