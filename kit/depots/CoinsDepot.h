#pragma once

// A depot of coins: a simple depot that fires one coin every 0.05 s, each worth CoinValue money
// (1 unless its owner sets another). The income counter and the coin target under the money icon
// are coin depots. Main thread only.

#include "kit/depots/SimpleDepot.h"

namespace HcUtils {

class CoinsDepot : public SimpleDepot {
public:
    // Money per coin.
    [[nodiscard]] float CoinValue() const noexcept { return coinValue; }
    void SetCoinValue(float value) noexcept { coinValue = value; }

    [[nodiscard]] int UnitsPerBurst() const override { return 1; }
    [[nodiscard]] float BurstDelay() const override { return 0.05f; }   // seconds

private:
    float coinValue = 1.0f;
};

}  // namespace HcUtils
