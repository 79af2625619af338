#include "engine/base/Errors.h"

#include <csignal>
#include <string>

#include <gtest/gtest.h>

namespace {

// Fails its check only when asked to, so that the check's condition is not a constant.
bool Holds(bool value, int& evaluations) {
    ++evaluations;
    return value;
}

}  // namespace

TEST(AssertDeathTest, AFailedCheckAbortsNamingItsFileLineAndMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int evaluations = 0;
    const int line = __LINE__ + 1;
    const auto failing = [&evaluations] { HT_ASSERT(Holds(false, evaluations), "the sum adds up"); };
    EXPECT_EXIT(failing(), testing::KilledBySignal(SIGABRT),
                "ErrorsTest\\.cpp:" + std::to_string(line) + ": assertion failed: the sum adds up");
}

TEST(Assert, ACheckThatHoldsEvaluatesItsConditionOnceAndGoesOn) {
    int evaluations = 0;
    // Unbraced in an if-else, the macro is one statement: the else still belongs to the if.
    bool tookElse = false;
    if (evaluations > 0) HT_ASSERT(Holds(true, evaluations), "never reached");
    else tookElse = true;
    HT_ASSERT(Holds(true, evaluations), "holds");
    EXPECT_TRUE(tookElse);
    EXPECT_EQ(evaluations, 1);
}
