/*
 * Supplies the current time as ticks from the machine or from a value set by hand, and picks which
 * clock callers get. Local time is derived from UTC by adding an offset, through an addition that
 * clamps instead of overflowing. The chosen clock is looked up on every call, so a replacement
 * takes effect at the next one.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>
#include <limits>

#include "engine/base/Current.h"
#include "engine/time/DateTime.h"

namespace Engine {

namespace {

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t result;
    // Only operands of the same sign can overflow, so the sign of b tells which limit was passed.
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return result;
}

}  // namespace

// The fallback clock.
static SystemClock systemClock;

std::int64_t SystemClock::UtcNowTicks() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return UnixEpochTicks + ticks.count();
}

std::int64_t SystemClock::LocalNowTicks() const {
    std::int64_t utc = UtcNowTicks();
    std::time_t now = static_cast<std::time_t>(TicksToUnixSeconds(utc));
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return utc;   // no zone information: local is UTC
    // tm_gmtoff is in seconds, positive east of UTC: one hour ahead is 3600, or 36,000,000,000
    // ticks.
    return SaturatingAdd(utc, static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond);
}

std::int64_t ManualClock::LocalNowTicks() const { return SaturatingAdd(utc, localOffset); }

void ManualClock::AdvanceTicks(std::int64_t ticks) noexcept { utc = SaturatingAdd(utc, ticks); }

// -1.5 seconds becomes -15,000,000 ticks; NaN becomes 0 and leaves the clock where it is.
void ManualClock::AdvanceSeconds(double seconds) noexcept { AdvanceTicks(SecondsToTicks(seconds)); }

IClock& WallClock::Current() noexcept {
    IClock* current = CurrentInstance<IClock>::CurrentOrNull();
    return current != nullptr ? *current : systemClock;
}

void WallClock::SetCurrent(IClock* clock) noexcept { CurrentInstance<IClock>::SetCurrent(clock); }

}  // namespace Engine
