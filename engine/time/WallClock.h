#pragma once

// The wall clock as an injectable interface, so tests can set the date and time. Times are 100-ns ticks
// since 0001-01-01 (see DateTime.h). The runtime owns the clock in use and makes it current (a
// CurrentScope<IClock>, engine/base/Current.h); WallClock::Current() falls back to a process-wide
// SystemClock.

#include <cstdint>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    [[nodiscard]] virtual std::int64_t UtcNowTicks() const = 0;
    // UTC plus the local time zone's current offset (daylight saving included).
    [[nodiscard]] virtual std::int64_t LocalNowTicks() const = 0;
};

// The machine's clock: UTC from the system clock, local = UTC + the offset localtime_r reports now.
class SystemClock final : public IClock {
public:
    [[nodiscard]] std::int64_t UtcNowTicks() const override;
    [[nodiscard]] std::int64_t LocalNowTicks() const override;
};

// A clock that moves only when told to. Local time is UTC plus a fixed offset (0 by default).
class ManualClock final : public IClock {
public:
    // Starts at 2024-01-01 00:00:00 UTC unless told otherwise.
    explicit ManualClock(std::int64_t utcTicks = defaultStartTicks, std::int64_t localOffsetTicks = 0) noexcept
        : utc(utcTicks), localOffset(localOffsetTicks) {}

    [[nodiscard]] std::int64_t UtcNowTicks() const override { return utc; }
    [[nodiscard]] std::int64_t LocalNowTicks() const override;   // saturates at the tick range's ends

    void SetUtcTicks(std::int64_t ticks) noexcept { utc = ticks; }
    void AdvanceTicks(std::int64_t ticks) noexcept;              // saturating
    void AdvanceSeconds(double seconds) noexcept;                // negative goes back; saturating
    void SetLocalOffsetTicks(std::int64_t ticks) noexcept { localOffset = ticks; }
    [[nodiscard]] std::int64_t LocalOffsetTicks() const noexcept { return localOffset; }

    static constexpr std::int64_t defaultStartTicks = 638'396'640'000'000'000;   // 2024-01-01 00:00:00

private:
    std::int64_t utc;
    std::int64_t localOffset;
};

class WallClock final {
public:
    // The current clock, else the process-wide SystemClock. Never null.
    [[nodiscard]] static IClock& Current() noexcept;
    // Makes clock current by hand (CurrentInstance::SetCurrent: the caller keeps owning it and
    // puts back what was current before destroying it); nullptr goes back to the system clock.
    static void SetCurrent(IClock* clock) noexcept;
};

}  // namespace Engine
