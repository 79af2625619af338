#include "foundation/AwaitExtensions.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using Engine::Task;
using HalvernTools::AwaitExtensions;
using ::testing::ElementsAre;

namespace {

// A task that ends when its flag is set: normally, or with an exception when failWith is set.
Task<int> EndsWhen(const bool& done, std::string failWith = {}) {
    co_await Engine::WaitUntil([&done] { return done; });
    if (!failWith.empty()) throw std::runtime_error(failWith);
    co_return 1;
}

// Each test gets a running engine (the registry reads its scaled game time) and an empty registry.
class AwaitExtensionsTest : public ::testing::Test {
protected:
    AwaitExtensionsTest() {
        AwaitExtensions::ResetRegistry();
        Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of a second stand for game time here, not stalls
    }
    ~AwaitExtensionsTest() override { AwaitExtensions::ResetRegistry(); }

    // Whole seconds of scaled time: each frame is one second at time scale 1.
    void StepSeconds(int seconds) { engine.StepFrames(seconds, 1.0f); }

    TestSupport::LogCapture log;
    TestSupport::EngineFixture engine;
};

}  // namespace

TEST_F(AwaitExtensionsTest, WrapErrorsAndStartAsyncLogAFailureAndTheCallerGoesOn) {
    bool done = false;
    AwaitExtensions::WrapErrors(EndsWhen(done, "mail failed"));
    AwaitExtensions::StartAsync(EndsWhen(done, "soak failed"));
    AwaitExtensions::WrapErrors(EndsWhen(done));
    StepSeconds(2);
    EXPECT_TRUE(log.Errors().empty());
    done = true;   // NOLINT(clang-analyzer-deadcode.DeadStores): the routines read it by reference.
    StepSeconds(1);
    EXPECT_TRUE(log.Contains("mail failed"));
    EXPECT_TRUE(log.Contains("soak failed"));
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(AwaitExtensions::count(), 0);
}

TEST_F(AwaitExtensionsTest, ANamedTaskIsListedUntilItCompletes) {
    EXPECT_EQ(AwaitExtensions::debugText(), "");
    StepSeconds(2);
    bool done = false;
    AwaitExtensions::WrapErrors(EndsWhen(done), "download");
    EXPECT_EQ(AwaitExtensions::count(), 1);
    EXPECT_THAT(AwaitExtensions::names(), ElementsAre("download"));
    EXPECT_THAT(AwaitExtensions::times(), ElementsAre(2.0f));
    StepSeconds(3);
    EXPECT_EQ(AwaitExtensions::debugText(), "3download\n");
    done = true;
    StepSeconds(2);
    EXPECT_EQ(AwaitExtensions::count(), 0);
    EXPECT_TRUE(AwaitExtensions::names().empty());
    EXPECT_TRUE(AwaitExtensions::times().empty());
    EXPECT_EQ(AwaitExtensions::debugText(), "");

    // A task that is already complete is registered and removed at once.
    AwaitExtensions::WrapErrors(EndsWhen(done), "instant");
    EXPECT_EQ(AwaitExtensions::count(), 0);
    EXPECT_TRUE(AwaitExtensions::names().empty());
}

TEST_F(AwaitExtensionsTest, CompletingOneOfTwoSameNamedTasksRemovesTheFirstEntry) {
    StepSeconds(1);
    bool firstDone = false;
    bool secondDone = false;
    AwaitExtensions::WrapErrors(EndsWhen(firstDone), "sync");
    StepSeconds(4);
    AwaitExtensions::WrapErrors(EndsWhen(secondDone), "sync");
    EXPECT_THAT(AwaitExtensions::times(), ElementsAre(1.0f, 5.0f));
    secondDone = true;   // NOLINT(clang-analyzer-deadcode.DeadStores): the routine reads it by reference.
    StepSeconds(2);
    EXPECT_EQ(AwaitExtensions::count(), 1);
    EXPECT_THAT(AwaitExtensions::times(), ElementsAre(5.0f));
    EXPECT_EQ(Engine::Time::time(), 7.0f);
    EXPECT_EQ(AwaitExtensions::debugText(), "2sync\n");
}

TEST_F(AwaitExtensionsTest, AFailedNamedTaskStaysListedAndAges) {
    bool done = false;
    AwaitExtensions::WrapErrors(EndsWhen(done, "upload failed"), "upload");
    AwaitExtensions::WrapErrors(EndsWhen(done), "other");
    done = true;   // NOLINT(clang-analyzer-deadcode.DeadStores): the routines read it by reference.
    StepSeconds(2);
    EXPECT_TRUE(log.Contains("upload failed"));
    EXPECT_EQ(AwaitExtensions::count(), 1);
    EXPECT_EQ(AwaitExtensions::debugText(), "2upload\n");
    StepSeconds(3);
    EXPECT_EQ(AwaitExtensions::debugText(), "5upload\n");
}
