#pragma once

// The pace of one transfer's bursts, made once per transfer and asked for the wait after every
// burst. A burst is due BurstDelay after the previous one was due, not after the frame in which
// that one happened to fire, so the part of a frame that overshoots a burst's time is taken off the
// next wait and a transfer keeps its rate at any frame rate: one unit every 0.07 s fires 30 units
// in about 2.03 s at 60 frames a second, where waiting whole frames each time would take 2.42 s.
// At most one burst fires in a frame, and the wait always lasts into a later frame in which scaled
// time has moved on, so a burst loop never spins inside one frame and stands still while the game
// is paused.

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

namespace HcUtils::detail {

class BurstClock final {
public:
    // The first burst is due now, in the frame the transfer starts.
    explicit BurstClock(float burstDelay) noexcept
        : delay(std::max(0.0f, burstDelay)), due(Engine::Time::timeAsDouble()) {}

    // The wait until the next burst is due.
    [[nodiscard]] Engine::detail::SecondsWait Next() noexcept {
        due += static_cast<double>(delay);
        const double remaining = due - Engine::Time::timeAsDouble();
        return Engine::WaitForSeconds(static_cast<float>(std::max(remaining, shortestWait)));
    }

private:
    // Enough for the wait to need a frame with time in it, too short to delay any frame.
    static constexpr double shortestWait = 1e-6;

    float delay;
    double due;
};

}  // namespace HcUtils::detail
