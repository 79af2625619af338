#pragma once

// Wall-clock times as 100-ns ticks since 0001-01-01 00:00:00 in the proleptic Gregorian calendar (the
// tick count the game saves), and their breakdown into calendar fields. Valid ticks run from 0 to
// MaxTicks (9999-12-31 23:59:59.9999999); BreakDownTicks clamps anything outside.

#include <cstdint>
#include <optional>

namespace Engine {

inline constexpr std::int64_t TicksPerMillisecond = 10'000;
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
// 1970-01-01 00:00:00.
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
inline constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

struct DateTimeParts {
    int year = 1;          // 1..9999
    int month = 1;         // 1..12
    int day = 1;           // 1..31
    int hour = 0;          // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 1;     // 0 Sunday .. 6 Saturday (0001-01-01 was a Monday)
    int dayOfYear = 1;     // 1..366
};

[[nodiscard]] DateTimeParts BreakDownTicks(std::int64_t ticks) noexcept;
// The ticks of a calendar date and time; nullopt when a field is out of range (month 13, 31 April,
// 29 February outside leap years, hour 24, second 60) or the year is outside 1..9999. dayOfWeek and
// dayOfYear are ignored.
[[nodiscard]] std::optional<std::int64_t> TicksFromParts(const DateTimeParts& parts) noexcept;
[[nodiscard]] bool IsLeapYear(int year) noexcept;
[[nodiscard]] int DaysInMonth(int year, int month) noexcept;   // 0 for a month outside 1..12

// Unix seconds (since 1970-01-01 UTC) and ticks. Seconds to ticks saturates to [0, MaxTicks] (NaN gives
// UnixEpochTicks); ticks to seconds is exact to the 100 ns the double can hold.
[[nodiscard]] std::int64_t UnixSecondsToTicks(double seconds) noexcept;
[[nodiscard]] std::int64_t UnixSecondsToTicks(std::int64_t seconds) noexcept;
[[nodiscard]] double TicksToUnixSeconds(std::int64_t ticks) noexcept;
[[nodiscard]] double TicksToSeconds(std::int64_t ticks) noexcept;              // a duration
[[nodiscard]] std::int64_t SecondsToTicks(double seconds) noexcept;            // a duration, saturating

}  // namespace Engine
