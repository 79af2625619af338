/*
 * Checks the root's life from creation to quitting: how controllers are ordered, which hooks run
 * for a new or a loaded world, how the clock and the deltas move, when saves happen and how
 * controllers and views are found. Each test builds a root through the fixture or from a scene,
 * then may drive it by engine frames, manual steps or background and quit events. Results are read
 * from recorded events, deltas kept in the controllers and the save counters. Whatever affects
 * world initialisation has to be set no later than in the callbacks given to MakeRoot, because the
 * world is initialised when that call returns.
 */
#include "ECSGame/GameRoot.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/GameTimeController.h"
#include "ECSGame/PlayerController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "GameRootFixture.h"

namespace FrameworkTest {
namespace {

using HalvernTools::ArgumentError;
using HalvernTools::ToolkitError;
using HalvernTools::ECSGame::GameRunningType;
using HalvernTools::ECSGame::GameTime;
using Strings = std::vector<std::string>;

class GameRootTest : public GameRootFixture {};

// Registers AfterC, D, E and F as well, so the longer chains of relations do not disturb the order
// the other tests expect.
class GameRootOrderTest : public GameRootFixture {
protected:
    GameRootOrderTest() : GameRootFixture(true) {}
};

// Lists direct children only, in child order, so a comparison with a one-name list also proves
// that no second child was made.
Strings Children(const Engine::Transform& transform) {
    Strings names;
    for (const Engine::Transform* child : transform.children()) names.push_back(child->gameObject().name());
    return names;
}

void SetBuildMode(HalvernTools::BuildModeType mode) { HalvernTools::BuildModeSettings::instance()._mode = mode; }

// The first four names belong to the framework, whose types are registered before the test types.
// A moves only as far as its relation demands: it lands right behind C, not at the end of the
// list.
TEST_F(GameRootTest, UpdateOrderIsDiscoveryOrderMovedByDeclarations) {
    TestRoot& root = MakeRoot();
    // A, B, C discovered in that order, A updating after C: B, C, A.
    EXPECT_EQ(UpdateOrder(root),
              (Strings{"DurableProcessSystem", "IdsController", "TutorialController", "PlayerController", "B", "C", "A",
                       "EveryThird", "FirstTwin", "SecondTwin", "OfflineRecorder", "SceneLoadedListener",
                       "CountingProcessSystem", "TestGameTime"}));
}

TEST_F(GameRootOrderTest, RelationsCoverSubclassesAndAreInherited) {
    TestRoot& root = MakeRoot();
    // Discovered E, A, B, D, C, F: E after AfterC (which covers D), A after C, D after C through
    // its base, F before B.
    const Strings order = UpdateOrder(root);
    // Guards the iterator arithmetic below, which skips the four framework controllers and takes
    // the next six. E is discovered first yet comes third, because it waits for D and D waits for
    // C. B is discovered before F but has to let it pass.
    ASSERT_GE(order.size(), 10u);
    EXPECT_EQ(Strings(order.begin() + 4, order.begin() + 10), (Strings{"C", "D", "E", "A", "F", "B"}));
}

TEST_F(GameRootTest, NewGameRunsTheHooksInOrder) {
    int raised = 0;
    // The listener is added in the configure callback because activating the object raises the
    // event inside MakeRoot; added afterwards, it would miss it.
    TestRoot& root = MakeRoot([&](TestRoot& r) {
        r.onWorldInited.AddListener([&] {
            ++raised;
            Events().Record("onWorldInited");
        });
    });
    EXPECT_TRUE(root.firstLaunch());
    EXPECT_EQ(raised, 1);
    // Each phase finishes for all controllers, in update order, and then for the view before the
    // next phase starts. So an OnInited can count on every InitDefault having run.
    EXPECT_EQ(EventsOf({"A:", "B:", "C:", "view:", "onWorldInited"}),
              (Strings{"B:InitDefault", "C:InitDefault", "A:InitDefault", "view:InitDefault", "B:OnInited",
                       "C:OnInited", "A:OnInited", "view:OnInited", "onWorldInited"}));
    EXPECT_EQ(HalvernTools::ECSGame::GameRoot<>::instance(), &root);
    EXPECT_EQ(TestRoot::instance(), &root);
    EXPECT_FALSE(HalvernTools::ECSGame::Player::PlayerController::entity().IsNull());
    EXPECT_FALSE(HalvernTools::ECSGame::GameTimeController::e().IsNull());
}

TEST_F(GameRootTest, FirstUpdateHasDeltaZeroAndUpdateEverySumsItsSteps) {
    TestRoot& root = MakeRoot([](TestRoot& r) { r.runningType = GameRunningType::Manual; });
    // A controller's delta is the clock now less the clock at its own last update, and the first
    // update has nothing to subtract from. EveryThird runs on steps 1, 4 and 7, so its later
    // deltas are 3 * 0.5 = 1.5. Halves are exact in binary, which is why the sums can be compared
    // with plain equality.
    for (int i = 0; i < 7; ++i) root.UpdateManual(0.5f);
    const auto* every = root.Get<EveryThird>();
    const auto* a = root.Get<ControllerA>();
    ASSERT_NE(every, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(every->deltas, (std::vector<float>{0.0f, 1.5f, 1.5f})) << "updated on steps 1, 4 and 7";
    EXPECT_EQ(a->deltas, (std::vector<float>{0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(root.time(), 3.5f);
    EXPECT_EQ(root.deltaTime(), 0.5f);
}

TEST_F(GameRootTest, ClockKeepsMovingAfterDaysOfPlay) {
    TestRoot& root = MakeRoot([](TestRoot& r) { r.runningType = GameRunningType::Manual; });
    // Near 600000 neighbouring floats are 0.0625 apart, so adding 1/60 (about 0.0167) to a float
    // would round back to the same value. The tolerance of 0.07 used for the time is just over one
    // such gap.
    root.SetTime(600000.0f);   // about a week at 60 frames a second: a float sum would stop moving
    for (int i = 0; i < 61; ++i) root.UpdateManual(1.0f / 60.0f);
    EXPECT_NEAR(root.time(), 600001.0f, 0.07f);
    const auto& deltas = root.Get<ControllerA>()->deltas;
    // Starts at 1 because the first update's delta is 0.
    for (std::size_t i = 1; i < deltas.size(); ++i) {
        EXPECT_NEAR(deltas[i], 1.0f / 60.0f, 1e-6f) << "update " << i;
    }
}

TEST_F(GameRootTest, AutosaveOnTheFirstFrameThenEveryIntervalOfGameTime) {
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    MakeRoot();
    engine.StepFrame(1.0f);
    EXPECT_EQ(MemorySave::saves, 1) << "the countdown starts at 0";
    // The first save sets the countdown to 60. These 59 frames bring it down to 1, and the next
    // frame takes off the last second.
    engine.StepFrames(59, 1.0f);
    EXPECT_EQ(MemorySave::saves, 1);
    engine.StepFrame(1.0f);
    EXPECT_EQ(MemorySave::saves, 2) << "60 s of game time later";

    // Paused through the time scale: controllers still run with delta 0, the countdown stands.
    GameTime::Pause();
    // If real time counted, 100 seconds would pass the 60 second interval and give a third save.
    engine.StepFrames(100, 1.0f);
    EXPECT_EQ(MemorySave::saves, 2);
    GameTime::Unpause();
}

TEST_F(GameRootTest, TimeScalePauseStillUpdatesControllersWithDeltaZero) {
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    TestRoot& root = MakeRoot();
    engine.StepFrame(0.5f);
    GameTime::Pause();
    engine.StepFrames(2, 0.5f);
    // Reads the loop step's delta, not the controller's own: the latter would be 0 on the first
    // update even without a pause and could not show the 0.5.
    const auto& deltas = root.Get<ControllerA>()->rootDeltas;
    EXPECT_EQ(deltas, (std::vector<float>{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(root.time(), 0.5f);
}

TEST_F(GameRootTest, NegativeIntervalStopsAutosaveButNotBackgroundAndQuitSaves) {
    // Set in the test body because the fixture's constructor has already put the interval back to
    // 60. A negative value also holds back the save that the first frame would otherwise make with
    // its countdown at 0.
    TestRoot::interval = -1.0f;
    MakeRoot();
    engine.StepFrames(3, 1.0f);
    EXPECT_EQ(MemorySave::saves, 0);
    engine.runtime().SetBackground(true);
    EXPECT_EQ(MemorySave::saves, 1);
    engine.runtime().SetBackground(false);
    EXPECT_EQ(MemorySave::saves, 1) << "returning to the foreground saves nothing";
    engine.Shutdown();
    EXPECT_EQ(MemorySave::saves, 2);
}

// Three saves are the autosave on the first frame, the one on going to the background and the one
// on quitting. In a develop build the save flag turns off all three, the autosave included, while
// the load flag stops the load from being attempted at all. The loads counter shows this because
// it counts attempts, not successes.
TEST_F(GameRootTest, DevelopBuildFlagsSwitchLoadAndSavesOff) {
    struct Case {
        const char* name;
        HalvernTools::BuildModeType mode;
        bool loadFlag;
        bool saveFlag;
        int loads;
        int savesAfterFrameBackgroundQuit;
    };
    const Case cases[] = {
        {"develop, defaults", HalvernTools::BuildModeType::Develop, true, true, 1, 3},
        {"develop, no load", HalvernTools::BuildModeType::Develop, false, true, 0, 3},
        {"develop, no saves", HalvernTools::BuildModeType::Develop, true, false, 1, 0},
        {"release ignores the flags", HalvernTools::BuildModeType::Release, false, false, 1, 3},
        {"test ignores the flags", HalvernTools::BuildModeType::Test, false, false, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Relaunch();
        // Has to follow the relaunch: the case before may have left a snapshot, and loading it
        // would make firstLaunch false and spoil the counters.
        Reset();
        SetBuildMode(c.mode);
        TestRoot& root = MakeRoot([&](TestRoot& r) {
            r.loadOnAwakeInDebug = c.loadFlag;
            r.saveOnPauseOrExitInDebug = c.saveFlag;
        });
        EXPECT_EQ(MemorySave::loads, c.loads);
        EXPECT_TRUE(root.firstLaunch()) << "nothing was saved, so a new game either way";
        engine.StepFrame(1.0f);
        engine.runtime().SetBackground(true);
        engine.runtime().SetBackground(false);
        // Quitting inside the loop makes the third save happen before the counter is compared.
        engine.Shutdown();
        EXPECT_EQ(MemorySave::saves, c.savesAfterFrameBackgroundQuit);
    }
}

TEST_F(GameRootTest, LoadedWorldSkipsTheNewGameStep) {
    MakeRoot();
    const Engine::Entity marker = HalvernTools::ECSGame::ECSUtils::CreateEntity();
    HalvernTools::ECSGame::ECSUtils::SetString(marker, "kept");
    engine.Relaunch();   // the quit step saves
    // Clears only the events. A full Reset would also drop the snapshot that the next root is
    // meant to load.
    Events().Clear();

    TestRoot& root = MakeRoot();
    EXPECT_FALSE(root.firstLaunch());
    EXPECT_TRUE(EventsOf({"A:InitDefault", "view:InitDefault"}).empty());
    EXPECT_EQ(EventsOf({"A:OnInited", "view:OnInited"}), (Strings{"A:OnInited", "view:OnInited"}));
    bool found = false;
    // Looks the entity up by its string in the new run's store, since the marker handle belongs to
    // the run that has ended.
    store().ForEachEntity([&](Engine::Entity e) {
        if (HalvernTools::ECSGame::ECSUtils::HasString(e)) {
            found = HalvernTools::ECSGame::ECSUtils::GetString(e) == "kept";
        }
    });
    EXPECT_TRUE(found);
}

TEST_F(GameRootTest, PausedRootStandsStillButAutosaveStillCounts) {
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    TestRoot& root = MakeRoot();
    engine.StepFrame(1.0f);   // first save; the countdown is 60 again
    root.SetPaused(true);
    Events().Clear();
    // The loop no longer steps, so its last delta of 1.0 stays in place and is taken off the
    // countdown on each frame: 60 - 60 * 1.0 = 0 gives the second save, although the root's own
    // time stands at 1.0.
    engine.StepFrames(60, 1.0f);
    EXPECT_TRUE(EventsOf({"A:", "view:"}).empty()) << "no controller or view is updated";
    EXPECT_EQ(root.time(), 1.0f);
    EXPECT_EQ(MemorySave::saves, 2) << "the last step's delta is still taken off each frame";

    EXPECT_GT(root.Get<ControllerA>()->fixedSteps, 0) << "fixed steps go on while paused";
}

TEST_F(GameRootTest, RunGameFastForwardsWithoutViews) {
    TestRoot& root = MakeRoot();
    Events().Clear();
    // The last step is cut to what is left: 1.0 + 1.0 + 0.5 = 2.5. Controllers run on each step,
    // views on none.
    root.RunGame(2.5f, 1.0f);
    EXPECT_EQ(root.Get<ControllerA>()->rootDeltas, (std::vector<float>{1.0f, 1.0f, 0.5f}));
    EXPECT_TRUE(EventsOf({"view:"}).empty());
    EXPECT_EQ(root.runningType, GameRunningType::Auto) << "the running type comes back";
    EXPECT_EQ(root.time(), 2.5f);
    // A step length of 0 could never use up the requested time, so it is refused with an
    // exception.
    EXPECT_THROW(root.RunGame(1.0f, 0.0f), ArgumentError);
}

TEST_F(GameRootTest, ManualModeHasNoViewControllers) {
    TestRoot& root = MakeRoot([](TestRoot& r) { r.runningType = GameRunningType::Manual; });
    EXPECT_TRUE(root.views().empty());
    // In this mode asking for a view is an error that throws; it does not create one on demand.
    EXPECT_THROW((void)root.GetViewController<TestView>(), ToolkitError);
    EXPECT_TRUE(EventsOf({"view:"}).empty());
    EXPECT_FALSE(EventsOf({"A:InitDefault", "A:OnInited"}).empty());

    Events().Clear();
    engine.StepFrames(2, 1.0f);
    EXPECT_TRUE(EventsOf({"A:"}).empty()) << "frames do not step the loop in Manual";
    // The countdown starts at 0, so the first of the two frames saves and the second does not.
    EXPECT_EQ(MemorySave::saves, 1) << "the autosave step runs in every running type";
}

TEST_F(GameRootTest, ViewsUpdateAfterTheControllersEveryStep) {
    MakeRoot();
    // Drops the events of world initialisation, leaving just those of the single frame that
    // follows.
    Events().Clear();
    engine.StepFrame(0.1f);
    const Strings step = EventsOf({"A:", "B:", "C:", "view:"});
    EXPECT_EQ(step, (Strings{"B:update", "C:update", "A:update", "view:update"}));
}

TEST_F(GameRootTest, ResetWorldReusesControllersAndRebuildsTheRest) {
    TestRoot& root = MakeRoot();
    auto* a = root.Get<ControllerA>();
    auto* every = root.Get<EveryThird>();
    // EveryThird updates on frames 1 and 4, hence two deltas. Without the reset its next update
    // would come on frame 7.
    for (int i = 0; i < 4; ++i) engine.StepFrame(1.0f);
    EXPECT_EQ(every->deltas.size(), 2u);
    const float countdown = root.remainingToAutoSave;
    HalvernTools::ECSGame::ECSUtils::CreateEntity();
    const std::size_t entitiesBefore = store().EntityCount();

    root.ResetWorld();
    EXPECT_EQ(root.Get<ControllerA>(), a) << "the same controller object";
    EXPECT_EQ(root.time(), 0.0f);
    EXPECT_TRUE(root.firstLaunch());
    // The extra entity is gone and those made by initialisation are back, so the count is one
    // lower than before.
    EXPECT_EQ(store().EntityCount(), entitiesBefore - 1) << "the store was rebuilt by the new-game step";
    // A reset leaves the autosave countdown alone, so resetting does not delay or hasten the next
    // save.
    EXPECT_EQ(root.remainingToAutoSave, countdown);

    engine.StepFrame(1.0f);
    EXPECT_EQ(every->deltas.size(), 3u) << "every countdown is back at 1";
    // The controller object is reused and still remembers an update time later than the new clock;
    // the plain difference would be negative.
    EXPECT_EQ(every->deltas.back(), 0.0f) << "the clock went back, so the delta is clamped to 0";
}

TEST_F(GameRootTest, LookupsByClass) {
    TestRoot& root = MakeRoot();
    EXPECT_EQ(root.Get<TwinBase>(), root.Get<SecondTwin>()) << "the later controller under a shared base";
    EXPECT_NE(root.Get<FirstTwin>(), nullptr);
    EXPECT_EQ(root.Get<HalvernTools::ECSGame::Controller>(), nullptr) << "nothing is entered under Controller";
    EXPECT_EQ(HalvernTools::ECSGame::Controller::Get<ControllerB>(), root.Get<ControllerB>());
    // Filling members is stricter than looking up: Get finds a controller under TwinBase, yet the
    // member of that type stays null, because only a member of the controller's exact class is
    // filled.
    EXPECT_EQ(root.a, root.Get<ControllerA>()) << "a member of exactly the controller's class is filled";
    EXPECT_EQ(root.anyRecording, nullptr);
    EXPECT_EQ(root.twin, nullptr);
    EXPECT_EQ(&root.GetViewController<TestView>(), TestView::instance());
    EXPECT_EQ(&HalvernTools::ECSGame::ViewControllerBase::GetViewController<TestView>(), TestView::instance());
}

TEST_F(GameRootTest, RootInASceneStartsTheWorldAndHearsTheFirstSceneLoadOnce) {
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [{"name": "Root", "components": [
        {"type": "TestRoot", "fields": {"saveOnPauseOrExitInDebug": false}}]}]})"));
    TestRoot* root = TestRoot::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->saveOnPauseOrExitInDebug) << "scene fields are set before the creation step";
    EXPECT_FALSE(EventsOf({"A:OnInited"}).empty());
    const auto* listener = root->Get<SceneLoadedListener>();
    EXPECT_EQ(listener->calls, 1);

    ASSERT_TRUE(engine.LoadScene(R"({"objects": [{"name": "Other"}]})", "second scene"));
    EXPECT_EQ(TestRoot::instance(), root) << "the root survives scene loads";
    EXPECT_EQ(listener->calls, 1);
    engine.StepFrame(1.0f);
    // With its countdown at 0 the first frame would autosave; the flag read from the scene holds
    // it back.
    EXPECT_EQ(MemorySave::saves, 0);
}

TEST_F(GameRootTest, EnsureInstanceIsIdempotent) {
    TestRoot& root = MakeRoot();
    TestView& view = root.GetViewController<TestView>();
    EXPECT_EQ(&TestView::EnsureInstance(), &view);
    EXPECT_EQ(&TestView::EnsureInstance(), &view);
    EXPECT_EQ(Children(root.transform()), Strings{"ViewControllers"});
    // Views the root makes itself hang two levels down: the root, then ViewControllers, then an
    // object named after the view's class.
    Engine::Transform& holder = root.transform().GetChild(0);
    EXPECT_EQ(Children(holder), Strings{"TestView"});
    EXPECT_EQ(view.gameObject().name(), "TestView");
}

TEST_F(GameRootTest, EnsureInstanceAdoptsAViewPlacedUnderTheRoot) {
    TestView* placed = nullptr;
    // The empty first argument skips configure. The second callback runs before the root component
    // is added and while the object is inactive, so the view is already in place when the root
    // starts looking for one.
    TestRoot& root = MakeRoot({}, [&](Engine::GameObject& object) {
        Engine::GameObject& child = Engine::GameObject::Create("Placed", &object.transform());
        placed = &child.AddComponent<TestView>();
    });
    EXPECT_EQ(&root.GetViewController<TestView>(), placed);
    EXPECT_EQ(Children(root.transform()), Strings{"Placed"}) << "no ViewControllers object was made";
}

}  // namespace
}  // namespace FrameworkTest
