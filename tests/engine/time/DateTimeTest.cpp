/*
 * Checks the conversions between calendar fields, Unix seconds and ticks counted from the start of
 * year 1, ten million to the second. Known dates are converted in both directions, and values at
 * the edges show what is rejected and what is clamped: TicksFromParts returns no value for an
 * impossible date, while the numeric conversions limit their result to a range.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace Engine;

TEST(DateTime, KnownTickCounts) {
    struct Case {
        DateTimeParts parts;
        std::int64_t ticks;
        const char* name;
    };
    // A millisecond is 10,000 ticks, so the last one of year 9999 begins 9999 ticks before
    // MaxTicks. Fields left out of a row keep their defaults.
    const Case cases[] = {
        {{1, 1, 1}, 0, "the first day"},
        {{1970, 1, 1}, 621355968000000000, "unix epoch"},
        {{2024, 1, 1}, 638396640000000000, "2024"},
        {{2000, 2, 29, 12, 30, 15, 250}, 630874242152500000, "leap day 2000 afternoon"},
        {{9999, 12, 31, 23, 59, 59, 999}, MaxTicks - 9999, "the last millisecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ticks = TicksFromParts(c.parts);
        ASSERT_TRUE(ticks.has_value());
        EXPECT_EQ(*ticks, c.ticks);
        DateTimeParts back = BreakDownTicks(c.ticks);
        EXPECT_EQ(back.year, c.parts.year);
        EXPECT_EQ(back.month, c.parts.month);
        EXPECT_EQ(back.day, c.parts.day);
        EXPECT_EQ(back.hour, c.parts.hour);
        EXPECT_EQ(back.minute, c.parts.minute);
        EXPECT_EQ(back.second, c.parts.second);
        EXPECT_EQ(back.millisecond, c.parts.millisecond);
    }
    EXPECT_EQ(UnixEpochTicks, 621355968000000000);
}

TEST(DateTime, BreakdownOfAKnownDate) {
    // 2023-07-15 18:04:05.678 UTC, a Saturday, the 196th day of the year.
    std::int64_t ticks = UnixSecondsToTicks(std::int64_t{1689444245}) + 678 * TicksPerMillisecond;
    DateTimeParts p = BreakDownTicks(ticks);
    EXPECT_EQ(p.year, 2023);
    EXPECT_EQ(p.month, 7);
    EXPECT_EQ(p.day, 15);
    EXPECT_EQ(p.hour, 18);
    EXPECT_EQ(p.minute, 4);
    EXPECT_EQ(p.second, 5);
    EXPECT_EQ(p.millisecond, 678);
    EXPECT_EQ(p.dayOfWeek, 6);
    EXPECT_EQ(p.dayOfYear, 196);
    // Year ends and leap years across the cycle boundaries.
    struct Case {
        std::int64_t days;
        int year, month, day;
    };
    // Days count from 0. Years 1 to 4 have 1461 days, so day 1460 is the last of leap year 4. Year
    // 100 is no leap year, so a century has 36524 days and day 36523 ends it; year 400 is one,
    // which makes 146097 days in 400 years.
    const Case cases[] = {{365, 2, 1, 1},      {1460, 4, 12, 31},    {146096, 400, 12, 31},
                          {146097, 401, 1, 1}, {36523, 100, 12, 31}, {36524, 101, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.days);
        DateTimeParts q = BreakDownTicks(c.days * TicksPerDay);
        EXPECT_EQ(q.year, c.year);
        EXPECT_EQ(q.month, c.month);
        EXPECT_EQ(q.day, c.day);
    }
    EXPECT_EQ(BreakDownTicks(0).dayOfWeek, 1);   // 0001-01-01 was a Monday
    // Out of range clamps instead of misbehaving.
    EXPECT_EQ(BreakDownTicks(-5).year, 1);
    EXPECT_EQ(BreakDownTicks(std::numeric_limits<std::int64_t>::max()).year, 9999);
}

TEST(DateTime, InvalidCalendarFieldsAreRejected) {
    // Each row has a single field out of range. 1900 is divisible by 100 but not by 400, so it has
    // no February 29, unlike 2000 below.
    const DateTimeParts cases[] = {{2023, 2, 29},       {1900, 2, 29},          {2023, 4, 31},
                                   {2023, 13, 1},       {2023, 0, 1},           {0, 1, 1},
                                   {10000, 1, 1},       {2023, 1, 0},           {2023, 1, 1, 24},
                                   {2023, 1, 1, 0, 60}, {2023, 1, 1, 0, 0, 60}, {2023, 1, 1, 0, 0, 0, 1000}};
    for (const DateTimeParts& p : cases) {
        SCOPED_TRACE(testing::Message() << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute
                                        << ":" << p.second);
        EXPECT_FALSE(TicksFromParts(p).has_value());
    }
    EXPECT_TRUE(TicksFromParts({2000, 2, 29}).has_value());
    EXPECT_TRUE(TicksFromParts({2024, 2, 29}).has_value());
}

TEST(DateTime, UnixSecondsConversions) {
    EXPECT_EQ(UnixSecondsToTicks(0.0), UnixEpochTicks);
    // The explicit type picks the integer overload; the line above uses the one for double.
    EXPECT_EQ(UnixSecondsToTicks(std::int64_t{0}), UnixEpochTicks);
    EXPECT_EQ(UnixSecondsToTicks(1.5), UnixEpochTicks + 15'000'000);
    EXPECT_EQ(UnixSecondsToTicks(1704067200.5), 638396640005000000);
    // 621355968000000000 / 10,000,000 = 62135596800, so this many seconds before the epoch is
    // exactly tick 0. Anything earlier clamps to 0.
    EXPECT_EQ(UnixSecondsToTicks(-62135596800.0), 0);
    EXPECT_EQ(UnixSecondsToTicks(-1e30), 0);
    EXPECT_EQ(UnixSecondsToTicks(1e30), MaxTicks);
    // NaN has no place in the range to clamp to and gives the epoch here, while SecondsToTicks
    // gives 0 for it.
    EXPECT_EQ(UnixSecondsToTicks(std::numeric_limits<double>::quiet_NaN()), UnixEpochTicks);
    // Multiplying either integer limit by ten million would overflow, so these two show that the
    // limit holds for such inputs too.
    EXPECT_EQ(UnixSecondsToTicks(std::numeric_limits<std::int64_t>::min()), 0);
    EXPECT_EQ(UnixSecondsToTicks(std::numeric_limits<std::int64_t>::max()), MaxTicks);
    EXPECT_EQ(TicksToUnixSeconds(UnixEpochTicks + 25'000'000), 2.5);
    EXPECT_EQ(TicksToUnixSeconds(UnixEpochTicks - 5'000'000), -0.5);
    EXPECT_EQ(TicksToUnixSeconds(638396640000000000), 1704067200.0);
    // Subtracting the epoch from the smallest integer doesn't fit in 64 bits; the test asks only
    // for a finite result.
    EXPECT_TRUE(std::isfinite(TicksToUnixSeconds(std::numeric_limits<std::int64_t>::min())));
    EXPECT_EQ(TicksToSeconds(36'000'000'000), 3600.0);
    EXPECT_EQ(SecondsToTicks(0.25), 2'500'000);
    // A length of time is not held to the calendar: it stops at the integer limit and not at
    // MaxTicks.
    EXPECT_EQ(SecondsToTicks(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SecondsToTicks(std::numeric_limits<double>::quiet_NaN()), 0);
}
