/*
 * Checks the clocks, which count time in ticks of 100 ns, and the Stopwatch. ManualClock is tested
 * with exact values, while SystemClock and Stopwatch follow real time and are held to bounds
 * instead. WallClock::Current hands out whichever clock SetCurrent installed, or a fallback after
 * a null.
 */
#include "engine/time/WallClock.h"

#include <ctime>
#include <limits>

#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "engine/time/Stopwatch.h"

using namespace Engine;

TEST(ManualClock, MovesOnlyWhenTold) {
    ManualClock clock;
    EXPECT_EQ(clock.UtcNowTicks(), 638396640000000000);   // 2024-01-01
    EXPECT_EQ(clock.LocalNowTicks(), clock.UtcNowTicks());
    clock.AdvanceSeconds(1.5);
    EXPECT_EQ(clock.UtcNowTicks(), 638396640000000000 + 15'000'000);
    clock.AdvanceSeconds(-0.5);
    EXPECT_EQ(clock.UtcNowTicks(), 638396640000000000 + 10'000'000);
    clock.SetUtcTicks(UnixEpochTicks);
    clock.SetLocalOffsetTicks(2 * TicksPerHour);
    EXPECT_EQ(clock.LocalNowTicks(), UnixEpochTicks + 2 * TicksPerHour);
    EXPECT_EQ(BreakDownTicks(clock.LocalNowTicks()).hour, 2);
    // Saturates instead of overflowing.
    clock.SetUtcTicks(std::numeric_limits<std::int64_t>::max() - 1);
    clock.AdvanceSeconds(1e300);
    EXPECT_EQ(clock.UtcNowTicks(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clock.LocalNowTicks(), std::numeric_limits<std::int64_t>::max());
}

TEST(SystemClock, AgreesWithTheCLibrary) {
    SystemClock clock;
    std::time_t before = std::time(nullptr);
    std::int64_t utc = clock.UtcNowTicks();
    std::time_t after = std::time(nullptr);
    EXPECT_GE(utc, UnixSecondsToTicks(static_cast<std::int64_t>(before)));
    // std::time drops the fraction of a second, so utc may lie up to a second past after.
    EXPECT_LE(utc, UnixSecondsToTicks(static_cast<std::int64_t>(after) + 1));
    std::tm local{};
    ASSERT_NE(localtime_r(&after, &local), nullptr);
    // The clock is read twice, so the difference also holds the time between the reads; the
    // two-second tolerance absorbs it.
    std::int64_t offset = clock.LocalNowTicks() - clock.UtcNowTicks();
    EXPECT_NEAR(static_cast<double>(offset), static_cast<double>(local.tm_gmtoff) * TicksPerSecond,
                2.0 * TicksPerSecond);
}

TEST(WallClock, CurrentFallsBackToTheSystemClock) {
    IClock& fallback = WallClock::Current();
    ManualClock manual;
    WallClock::SetCurrent(&manual);
    EXPECT_EQ(WallClock::Current().UtcNowTicks(), manual.UtcNowTicks());
    // Uninstalls manual before it goes out of scope.
    WallClock::SetCurrent(nullptr);
    EXPECT_EQ(&WallClock::Current(), &fallback);
}

TEST(Stopwatch, AccumulatesOnlyWhileRunning) {
    Stopwatch stopwatch;
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);
    stopwatch.Start();
    std::int64_t first = stopwatch.ElapsedTicks();
    EXPECT_GE(first, 0);
    stopwatch.Stop();
    std::int64_t stopped = stopwatch.ElapsedTicks();
    EXPECT_GE(stopped, first);
    EXPECT_EQ(stopwatch.ElapsedTicks(), stopped);   // frozen while stopped
    stopwatch.Start();
    EXPECT_GE(stopwatch.ElapsedTicks(), stopped);   // adds up across runs
    // Reset is called on a running stopwatch and has to stop it as well as clear it.
    stopwatch.Reset();
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_TRUE(Stopwatch::StartNew().IsRunning());
}
