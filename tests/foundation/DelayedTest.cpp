#include "foundation/Delayed.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using namespace HalvernTools;

class DelayedTest : public testing::Test {
protected:
    void SetTime(double seconds) { engine.runtime().time().time = seconds; }

    TestSupport::EngineFixture engine;
};

TEST_F(DelayedTest, FollowsTheValueSetADelayAgo) {
    Delayed<int> delayed(1.0f);
    EXPECT_EQ(delayed.value(), 0);
    SetTime(0.0);
    delayed.SetCurrValue(10);
    SetTime(0.5);
    delayed.SetCurrValue(20);
    SetTime(0.8);
    EXPECT_EQ(delayed.value(), 10);
    // At 1.2 the record of 0 is older than 0.2 and goes; the value of 0.5 remains.
    SetTime(1.2);
    EXPECT_EQ(delayed.value(), 20);
    // The last record is never dropped.
    SetTime(1.4);
    EXPECT_EQ(delayed.value(), 20);
    SetTime(2.0);
    delayed.SetCurrValue(30);
    SetTime(2.2);
    EXPECT_EQ(delayed.value(), 30);
}

TEST_F(DelayedTest, ReadingConsumesOldRecords) {
    Delayed<int> delayed(1.0f);
    SetTime(0.0);
    delayed.SetCurrValue(1);
    SetTime(1.0);
    delayed.SetCurrValue(2);
    SetTime(5.0);
    EXPECT_EQ(delayed.value(), 2);
    // Time never runs back in the game, but a read at an earlier time shows the record 1 is gone.
    SetTime(0.5);
    EXPECT_EQ(delayed.value(), 2);
}

}  // namespace
