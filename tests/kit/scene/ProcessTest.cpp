#include "kit/scene/Process.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using HcUtils::Process;

constexpr float pi = 3.14159274f;

// Faults caught: a duration of 0 dividing by zero, the smooth step not clamped, the ease taking the
// clamped progress.
TEST(Process, ProgressInItsShapes) {
    struct Case {
        float duration;
        float elapsed;
        float progress;
        float smooth;
        float easeOut;
    };
    const Case cases[] = {{2.0f, 1.0f, 0.5f, 0.5f, std::sin(pi / 4.0f)},
                          {2.0f, 0.5f, 0.25f, 0.15625f, std::sin(pi / 8.0f)},
                          {0.0f, 0.5f, 0.5f, 0.5f, std::sin(pi / 4.0f)},
                          {2.0f, 3.0f, 1.5f, 1.0f, std::sin(0.75f * pi)},
                          {4.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.duration);
        Process process(c.duration);
        process.elapsed = c.elapsed;
        EXPECT_FLOAT_EQ(process.progress(), c.progress);
        EXPECT_NEAR(process.smoothProgress(), c.smooth, 1e-6f);
        EXPECT_NEAR(process.easeOutProgress(), c.easeOut, 1e-6f);
    }
}

// Faults caught: time added past the end (or only while going), finishing at the duration instead
// of past it, a finished process not stopping once.
TEST(Process, RunsPastItsDurationAndStopsOnce) {
    EXPECT_TRUE(Process(0.0f).isGoing);
    EXPECT_FALSE(Process(-1.0f).isGoing);

    Process process(1.0f);
    process.OnUpdate(0.5f);
    process.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(process.elapsed, 1.0f);
    EXPECT_FALSE(process.isFinished());
    EXPECT_FALSE(process.StopIsFinished());
    process.OnUpdate(0.25f);
    EXPECT_TRUE(process.isFinished());
    process.OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(process.elapsed, 1.25f) << "nothing is added once past the duration";
    EXPECT_TRUE(process.StopIsFinished());
    EXPECT_FLOAT_EQ(process.elapsed, 0.0f);
    EXPECT_FALSE(process.isGoing);
    EXPECT_FALSE(process.StopIsFinished());

    process.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(process.elapsed, 0.5f) << "the going flag is not consulted";
    process.Start(3.0f);
    EXPECT_TRUE(process.isGoing);
    EXPECT_FLOAT_EQ(process.elapsed, 0.0f);
    EXPECT_FLOAT_EQ(process.duration, 3.0f);
    process.OnUpdate(1.0f);
    process.StopProcess();
    EXPECT_FLOAT_EQ(process.elapsed, 0.0f);
    EXPECT_FALSE(process.isGoing);

    Process instant(0.0f);
    instant.OnUpdate(0.1f);
    EXPECT_TRUE(instant.isFinished());
}

}  // namespace
