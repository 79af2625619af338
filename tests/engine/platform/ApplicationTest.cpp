#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace {

TEST(Application, TheFramePeriodFollowsTheTargetFrameRate) {
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(30), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(-1), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(100000), 1.0 / 1000.0);
}

}  // namespace
