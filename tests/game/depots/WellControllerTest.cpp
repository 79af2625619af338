/*
 * Checks the time gap the well's refill is reckoned from: local clock now minus the saved stamp,
 * in seconds. The first test moves the fixture's clock against one stamp and then saves a new one;
 * the second writes extreme stamps straight into the well's component data.
 */
#include "game/depots/WellController.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "game/depots/WellData.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

constexpr std::int64_t ticksPerSecond = 10'000'000;

TEST(WellController, TimePassedIsTheLocalClockSinceTheStamp) {
    GameFixture game;
    // Set before the root makes the well: mixing UTC and local time would then show as a gap of
    // 7200 seconds instead of 0.
    game.engine.clock().SetLocalOffsetTicks(std::int64_t{2} * 3600 * ticksPerSecond);
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    Pomvale::WellController& well = *root.well;
    EXPECT_EQ(well.LastRaiseTime(), game.engine.clock().LocalNowTicks());
    EXPECT_EQ(well.SecondsPassed(), 0.0);

    struct Case {
        std::int64_t advance;   // ticks
        double seconds;
    };
    // The steps add up against the same stamp: 60, then 60 + 0.25 = 60.25, then 60.25 - 90 =
    // -29.75. A negative gap is reported as it is.
    const Case cases[] = {{60 * ticksPerSecond, 60.0}, {ticksPerSecond / 4, 60.25}, {-90 * ticksPerSecond, -29.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        game.engine.clock().SetUtcTicks(game.engine.clock().UtcNowTicks() + c.advance);
        EXPECT_DOUBLE_EQ(well.SecondsPassed(), c.seconds);
    }
    well.SaveLastRasedTime();
    EXPECT_EQ(well.SecondsPassed(), 0.0);
    EXPECT_EQ(well.WaterAmount(), 10000000);
}

TEST(WellController, AStampFromTheFarPastOrFutureGivesAHugeGapNotAWrappedOne) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    const auto setStamp = [&](std::int64_t stamp) {
        ECSUtils::SetComponentData(root.well->Entity(), Pomvale::WellData{stamp});
    };
    // About -9.2e18 ticks, so subtracting it from a clock at or past zero exceeds 64 bits; a
    // wrapped result would be negative instead of some 9.2e11 seconds.
    setStamp(std::numeric_limits<std::int64_t>::min());
    EXPECT_GT(root.well->SecondsPassed(), 1.0e11);
    setStamp(std::numeric_limits<std::int64_t>::max());
    EXPECT_LT(root.well->SecondsPassed(), -1.0e11);
}

}  // namespace
}  // namespace GameTests
