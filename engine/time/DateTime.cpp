#include "engine/time/DateTime.h"

#include <cmath>

namespace Engine {

namespace {

constexpr int daysBeforeMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                        {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// The Unix seconds of the first and the last whole second of the tick range.
constexpr std::int64_t minUnixSeconds = -UnixEpochTicks / TicksPerSecond;
constexpr std::int64_t maxUnixSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;

// Days from 0001-01-01 to the first day of year.
std::int64_t DaysBeforeYear(int year) {
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

bool IsLeapYear(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) noexcept {
    if (month < 1 || month > 12) return 0;
    const int leap = IsLeapYear(year) ? 1 : 0;
    return daysBeforeMonth[leap][month] - daysBeforeMonth[leap][month - 1];
}

DateTimeParts BreakDownTicks(std::int64_t ticks) noexcept {
    if (ticks < 0) ticks = 0;
    if (ticks > MaxTicks) ticks = MaxTicks;
    std::int64_t days = ticks / TicksPerDay;
    std::int64_t timeOfDay = ticks % TicksPerDay;

    DateTimeParts parts;
    parts.dayOfWeek = static_cast<int>((days + 1) % 7);   // day 0 was a Monday
    // Whole 400-, 100-, 4- and 1-year cycles; the last year of a 100- or 4-year cycle may be cut short.
    std::int64_t n400 = days / 146097;
    days -= n400 * 146097;
    std::int64_t n100 = days / 36524;
    if (n100 == 4) n100 = 3;
    days -= n100 * 36524;
    std::int64_t n4 = days / 1461;
    days -= n4 * 1461;
    std::int64_t n1 = days / 365;
    if (n1 == 4) n1 = 3;
    days -= n1 * 365;
    parts.year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    parts.dayOfYear = static_cast<int>(days) + 1;
    const int leap = IsLeapYear(parts.year) ? 1 : 0;
    int month = 1;
    while (days >= daysBeforeMonth[leap][month]) ++month;
    parts.month = month;
    parts.day = static_cast<int>(days) - daysBeforeMonth[leap][month - 1] + 1;

    parts.hour = static_cast<int>(timeOfDay / TicksPerHour);
    parts.minute = static_cast<int>(timeOfDay / TicksPerMinute % 60);
    parts.second = static_cast<int>(timeOfDay / TicksPerSecond % 60);
    parts.millisecond = static_cast<int>(timeOfDay / TicksPerMillisecond % 1000);
    return parts;
}

std::optional<std::int64_t> TicksFromParts(const DateTimeParts& parts) noexcept {
    if (parts.year < 1 || parts.year > 9999) return std::nullopt;
    if (parts.day < 1 || parts.day > DaysInMonth(parts.year, parts.month)) return std::nullopt;
    if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59 || parts.second < 0 ||
        parts.second > 59 || parts.millisecond < 0 || parts.millisecond > 999) {
        return std::nullopt;
    }
    const int leap = IsLeapYear(parts.year) ? 1 : 0;
    std::int64_t days = DaysBeforeYear(parts.year) + daysBeforeMonth[leap][parts.month - 1] + parts.day - 1;
    return days * TicksPerDay + parts.hour * TicksPerHour + parts.minute * TicksPerMinute +
           parts.second * TicksPerSecond + parts.millisecond * TicksPerMillisecond;
}

std::int64_t UnixSecondsToTicks(double seconds) noexcept {
    if (std::isnan(seconds)) return UnixEpochTicks;
    // Whole seconds and the fraction apart: a double cannot hold today's tick count to the tick.
    double whole = std::floor(seconds);
    if (whole < static_cast<double>(minUnixSeconds)) return 0;
    if (whole > static_cast<double>(maxUnixSeconds)) return MaxTicks;
    auto fraction = static_cast<std::int64_t>(std::llround((seconds - whole) * static_cast<double>(TicksPerSecond)));
    std::int64_t ticks = UnixEpochTicks + static_cast<std::int64_t>(whole) * TicksPerSecond + fraction;
    return ticks > MaxTicks ? MaxTicks : ticks;
}

std::int64_t UnixSecondsToTicks(std::int64_t seconds) noexcept {
    if (seconds <= minUnixSeconds) return 0;
    if (seconds > maxUnixSeconds) return MaxTicks;
    return UnixEpochTicks + seconds * TicksPerSecond;
}

double TicksToUnixSeconds(std::int64_t ticks) noexcept {
    // Whole seconds and the remainder apart: no overflow for any tick count, and the epoch is a whole
    // number of seconds, so it comes off the seconds exactly.
    return static_cast<double>(ticks / TicksPerSecond - UnixEpochTicks / TicksPerSecond) +
           static_cast<double>(ticks % TicksPerSecond) / static_cast<double>(TicksPerSecond);
}

double TicksToSeconds(std::int64_t ticks) noexcept {
    return static_cast<double>(ticks / TicksPerSecond) +
           static_cast<double>(ticks % TicksPerSecond) / static_cast<double>(TicksPerSecond);
}

std::int64_t SecondsToTicks(double seconds) noexcept {
    if (std::isnan(seconds)) return 0;
    double ticks = seconds * static_cast<double>(TicksPerSecond);
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (ticks >= 9223372036854775808.0) return INT64_MAX;
    if (ticks <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(ticks);
}

}  // namespace Engine
