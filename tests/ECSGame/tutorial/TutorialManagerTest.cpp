/*
 * Checks how the tutorial manager picks and runs chapters and how the controller stores their
 * progress. The manager asks the chapters in list order, runs the first eligible one to its end
 * and then moves on; the controller keeps one entry per chapter, with a completion count and the
 * last completed step, in a buffer on its entity. The fixture builds both by hand in a world of
 * its own, with two chapters whose routines the tests steer by flags. Saving is imitated by
 * copying the entries into a new entity.
 */
#include "ECSGame/tutorial/TutorialManager.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/tutorial/TutorialController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/entities/World.h"
#include "engine/tasks/Awaitables.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "tests/ECSGame/FrameworkTestTypes.h"

namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using namespace HalvernTools::ECSGame::Tutorial;

// A chapter whose routine runs until the test lets it finish (or fail).
class FlagChapter : public TutorialChapter {
public:
    // Counts the queries as well as answering them, so a test can tell when the manager looked for
    // a chapter and how far down the list it got.
    bool condition() override {
        ++conditionReads;
        return eligible;
    }
    Engine::Task<void> Showing() override {
        log->Record(name + ":start");
        // Either flag wakes the routine, and the failure is looked at first: with fail set it
        // throws before the end is recorded, even if finish is set too.
        co_await Engine::WaitUntil([this] { return finish || fail; });
        if (fail) throw std::runtime_error("broken chapter");
        log->Record(name + ":end");
    }

    std::string name;
    TestSupport::EventRecorder* log = nullptr;
    bool eligible = true;
    bool finish = false;
    bool fail = false;
    int conditionReads = 0;
};
class FirstChapter final : public FlagChapter {};
class SecondChapter final : public FlagChapter {};

class TutorialManagerTest : public testing::Test {
protected:
    TutorialManagerTest() : engine(Options()) {
        world = std::make_unique<Engine::World>(engine.types());
        active.emplace(*world);
        TutorialSettings::instance().setEnabled(true);
        Engine::GameObject& object = Engine::GameObject::Create("Tutorial");
        manager = &object.AddComponent<TutorialManager>();
        first = &object.AddComponent<FirstChapter>();
        second = &object.AddComponent<SecondChapter>();
        first->name = "first";
        second->name = "second";
        first->log = second->log = &log;
        // The list is filled before OnInited, which brings the stored entries up to the number of
        // chapters. A chapter's place in the list is also the index of its entry: first is 0,
        // second is 1.
        manager->chapters = {Engine::Handle<TutorialChapter>(first), Engine::Handle<TutorialChapter>(second)};
        controller.InitDefault();
        controller.OnInited();
    }
    // The time scale is global, and the pause test sets it to 0; without this reset later tests
    // would run with time stopped.
    ~TutorialManagerTest() override { Engine::Time::SetTimeScale(1.0f); }

    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            FrameworkTest::RegisterFrameworkTestTypes(registry);
        };
        return options;
    }

    // The store as a save would keep it: the chapter entries, read back into a fresh store.
    void SaveAndReload() {
        // Copied out first, because the buffer belongs to an entity that the next statement
        // destroys.
        std::vector<TutorialChapterData> saved =
            ECSUtils::GetBuffer<TutorialChapterData>(controller.entity()).ToVector();
        ECSUtils::manager().DestroyAllEntities();
        const Engine::Entity loaded = ECSUtils::CreateEntity(TutorialData{false});
        Engine::EntityBuffer<TutorialChapterData> buffer = ECSUtils::AddBuffer<TutorialChapterData>(loaded);
        for (const TutorialChapterData& item : saved) buffer.Add(item);
        // Run again so that the controller takes up the entity just made in place of the destroyed
        // one.
        controller.OnInited();
    }

    // The order of these members matters: the world is built from the engine's type registry and
    // the active scope from the world. Destruction runs the other way, so the scope ends before
    // its world, and the world before the engine.
    TestSupport::EngineFixture engine;
    std::unique_ptr<Engine::World> world;
    std::optional<Engine::World::ScopedActive> active;
    TutorialController controller;
    TutorialManager* manager = nullptr;
    FlagChapter* first = nullptr;
    FlagChapter* second = nullptr;
    TestSupport::EventRecorder log;
};

TEST_F(TutorialManagerTest, EligibleChaptersRunOneAtATimeInListOrderAndChain) {
    engine.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first:start"}));
    EXPECT_EQ(manager->shownChapter.Get(), first);
    EXPECT_EQ(second->conditionReads, 0);   // chapters after the chosen one are not asked
    // Many choosing intervals pass here, yet the running chapter keeps the second one from
    // starting.
    engine.StepSeconds(1.0f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(manager->completed());
    first->finish = true;
    engine.StepFrame();
    // The finished chapter is counted and the next starts in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first:start", "first:end", "second:start"}));
    EXPECT_EQ(first->completedCount(), 1);
    EXPECT_TRUE(first->completed());
    second->finish = true;
    engine.StepFrame();
    EXPECT_EQ(manager->shownChapter.Get(), nullptr);
    EXPECT_TRUE(manager->completed());
    EXPECT_TRUE(controller.completed());
    // A normal chapter runs once.
    engine.StepSeconds(1.0f);
    // The four entries are a start and an end for each chapter; a fifth would mean that one was
    // run again.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TutorialManagerTest, ChoosesEveryFifthOfASecondOfRealTimeAlsoWhilePaused) {
    first->eligible = false;
    second->eligible = false;
    Engine::Time::SetTimeScale(0.0f);
    engine.StepFrame(0.125f);   // the countdown starts at 0: the first frame chooses
    EXPECT_EQ(first->conditionReads, 1);
    engine.StepFrame(0.125f);   // 0.125 s of the 0.2 s interval
    EXPECT_EQ(first->conditionReads, 1);
    engine.StepFrame(0.125f);   // 0.25 s: past the interval
    EXPECT_EQ(first->conditionReads, 2);
    second->eligible = true;
    // Two frames of 0.125 s make 0.25 s, which is longer than the interval, so at least one choice
    // falls within them.
    engine.StepFrames(2, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"second:start"}));
}

TEST_F(TutorialManagerTest, StepResumesAfterASaveAndReload) {
    struct Row {
        int step;
        bool run;
        int storedAfter;
    };
    EXPECT_TRUE(first->Step(0));
    EXPECT_EQ(first->lastCompletedStep(), -1);
    // Starting a step marks the one before it as done, so Step(2) stores 1 although Step(1) was
    // never called.
    EXPECT_TRUE(first->Step(2));
    EXPECT_EQ(first->lastCompletedStep(), 1);
    SaveAndReload();
    // The reloaded value is 1, so steps 0 and 1 are refused and leave it alone. Step 2 runs and
    // stores 1 again; step 3 runs and stores 2.
    const std::vector<Row> rows{{0, false, 1}, {1, false, 1}, {2, true, 1}, {3, true, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        EXPECT_EQ(first->Step(row.step), row.run);
        EXPECT_EQ(first->lastCompletedStep(), row.storedAfter);
    }
    // Closes the chapter's steps for good: even numbers far beyond those used so far are refused
    // afterwards.
    first->SaveLastStepDone();
    for (int step : {0, 5, 100}) EXPECT_FALSE(first->Step(step));
}

TEST_F(TutorialManagerTest, DisabledTutorialCountsAsCompletedAndStaysIdle) {
    TutorialSettings::instance().setEnabled(false);
    EXPECT_TRUE(manager->completed());
    engine.StepSeconds(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(first->conditionReads, 0);
}

TEST_F(TutorialManagerTest, FailingChapterIsLoggedAndStallsTheTutorial) {
    TestSupport::LogCapture capture;
    engine.StepFrame();
    first->fail = true;
    engine.StepSeconds(1.0f);
    EXPECT_TRUE(capture.Contains("broken chapter"));
    // The failed chapter keeps its place as the shown one and is not counted as completed, so the
    // manager never gets to the second.
    EXPECT_EQ(manager->shownChapter.Get(), first);
    EXPECT_EQ(first->completedCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first:start"}));
}

// A save from a build with fewer chapters gets fresh entries; one without the tutorial entity
// gets the entity.
TEST_F(TutorialManagerTest, OldSavesArePaddedOnLoad) {
    ECSUtils::manager().DestroyAllEntities();
    const Engine::Entity old = ECSUtils::CreateEntity(TutorialData{false});
    // The entry reads completed once, last step 4. The list has two chapters, so loading must keep
    // this entry and add a fresh one with 0 and -1.
    ECSUtils::AddBuffer<TutorialChapterData>(old).Add(TutorialChapterData{1, 4});
    controller.OnInited();
    Engine::EntityBuffer<TutorialChapterData> buffer = ECSUtils::GetBuffer<TutorialChapterData>(controller.entity());
    ASSERT_EQ(buffer.Length(), 2u);
    EXPECT_EQ(buffer.Get(0).completedCount, 1);
    EXPECT_EQ(buffer.Get(1).completedCount, 0);
    EXPECT_EQ(buffer.Get(1).lastCompletedStep, -1);
    engine.StepFrame();
    // The first chapter's count of 1 survived the padding, so it is passed over and the second
    // starts.
    EXPECT_EQ(log, (std::vector<std::string>{"second:start"}));

    ECSUtils::manager().DestroyAllEntities();
    controller.OnInited();
    ASSERT_FALSE(controller.entity().IsNull());
    EXPECT_EQ(ECSUtils::GetBuffer<TutorialChapterData>(controller.entity()).Length(), 2u);
}

TEST_F(TutorialManagerTest, DebugCompleteAllEndsTheTutorial) {
    // Called before any frame has run, so no chapter has begun yet and the log must stay empty.
    controller.DebugCompleteAll();
    EXPECT_TRUE(manager->completed());
    engine.StepSeconds(1.0f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
