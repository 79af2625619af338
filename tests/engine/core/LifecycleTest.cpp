/*
 * Checks the order in which component hooks run, how activation, destruction and exceptions affect
 * it, and how frame time and registered systems drive the loop. Test components write their hooks
 * into an event recorder; a test steps an EngineFixture by hand and compares the recorded list
 * with an expected sequence. Much of the wiring sits in static fields, because Awake can run
 * inside AddComponent, before the caller gets the component back. Those fields must be in place
 * before the step that reads them and must not carry over into the next case.
 */
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using testing::ElementsAre;
using testing::HasSubstr;

// Records every hook it receives as "<tag>.<Hook>", and can throw from one chosen hook.
class Recorder final : public Component {
public:
    // Set by the test once AddComponent has returned. On an active object Awake and OnEnable have
    // run by then, so they are absent from the list that the background and quit test expects.
    TestSupport::EventRecorder* events = nullptr;
    std::string tag = "r";
    std::string throwIn;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const std::string& hook) {
        // Recording comes before the throw, so a hook that fails still leaves its entry in the
        // list.
        TestSupport::RecordTo(events, tag + "." + hook);
        if (hook == throwIn) throw std::runtime_error("boom in " + hook);
    }
};

// AddComponent runs Awake at once on an active object, so the recorder is wired through a
// component that sets itself up before any hook: a subclass with its wiring in the constructor.
class WiredRecorder final : public Component {
public:
    // One sink serves every WiredRecorder; entries stay apart through name(), so a recorder on
    // object "a" writes "a.Awake" and one on "child" writes "child.Awake".
    static inline TestSupport::EventRecorder* sink = nullptr;
    static inline std::string throwInNext;
    // Takes a copy at construction. A test can therefore clear throwInNext right after
    // AddComponent: the component just made keeps its failing hook, and those made later have
    // none.
    WiredRecorder() : throwIn(throwInNext) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) {
        TestSupport::RecordTo(sink, name() + "." + hook);
        if (hook == throwIn) throw std::runtime_error("boom in " + hook);
    }
    std::string throwIn;
};

// Owns the journal that WiredRecorder writes to. The engine is a local of each test body, so it is
// torn down before events is.
class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        WiredRecorder::sink = &events;
        WiredRecorder::throwInNext.clear();
    }
    // The static pointer outlives the fixture, so it is reset before the events member it points
    // to is destroyed.
    void TearDown() override { WiredRecorder::sink = nullptr; }

    TestSupport::EventRecorder events;
};

TEST_F(Lifecycle, HooksRunInEngineOrderOnAnActiveObject) {
    TestSupport::EngineFixture engine;
    GameObject& object = GameObject::Create("a");
    object.AddComponent<WiredRecorder>();
    EXPECT_THAT(events, ElementsAre("a.Awake", "a.OnEnable"));
    events.Clear();
    // The step equals the fixed step of 0.02 s, so exactly one FixedUpdate falls into this frame.
    // Start waits for the frame instead of running in AddComponent, and comes ahead of the fixed
    // step.
    engine.StepFrame(0.02f);
    EXPECT_THAT(events, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, CreationWaitsForFirstActivationAndRunsOnce) {
    TestSupport::EngineFixture engine;
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    // The child is itself switched on but hangs below an inactive parent. That is enough to hold
    // back its creation step, so AddComponent records nothing here, and neither does the frame
    // that follows.
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<WiredRecorder>();
    engine.StepFrame();
    EXPECT_TRUE(events.empty());

    parent.SetActive(true);
    EXPECT_THAT(events, ElementsAre("child.Awake", "child.OnEnable"));
    events.Clear();
    parent.SetActive(false);
    EXPECT_THAT(events, ElementsAre("child.OnDisable"));
    events.Clear();
    // The second activation gives OnEnable alone: Awake belongs to the first one and is not
    // repeated.
    parent.SetActive(true);
    EXPECT_THAT(events, ElementsAre("child.OnEnable"));
}

TEST_F(Lifecycle, DisabledComponentAwakesButIsNotEnabledOrStepped) {
    TestSupport::EngineFixture engine;
    GameObject& object = GameObject::Create("a");
    // The object is switched off first so that AddComponent runs no hook. That leaves room to
    // disable the component before the object first wakes; otherwise OnEnable would already have
    // been recorded.
    object.SetActive(false);
    auto& recorder = object.AddComponent<WiredRecorder>();
    recorder.SetEnabled(false);
    object.SetActive(true);
    engine.StepFrame();
    // Awake depends on the object being active, not on the component being enabled, while
    // OnEnable, Start and the per-frame hooks need both.
    EXPECT_THAT(events, ElementsAre("a.Awake"));
    events.Clear();
    recorder.SetEnabled(true);
    // 1/60 s earlier plus 0.01 s now passes one fixed step of 0.02 s.
    engine.StepFrame(0.01f);
    // Start was held back along with the other steps, so it appears in the first frame after
    // enabling, between OnEnable and FixedUpdate.
    EXPECT_THAT(events, ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, ExceptionInAnyHookIsLoggedAndTheLoopGoesOn) {
    const char* hooks[] = {"Awake",      "OnEnable",    "Start",     "Update",
                           "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"};
    for (const char* hook : hooks) {
        SCOPED_TRACE(hook);
        events.Clear();
        // Declared before the engine and so destroyed after it, which keeps the capture in place
        // while the engine is torn down.
        TestSupport::LogCapture log;
        TestSupport::EngineFixture engine;
        WiredRecorder::throwInNext = hook;
        GameObject& object = GameObject::Create("bad");
        // With "Awake" or "OnEnable" the exception is raised inside this very call. The test would
        // end here if it came through to the caller, so the engine has to catch it at the hook.
        object.AddComponent<WiredRecorder>();
        WiredRecorder::throwInNext.clear();
        GameObject::Create("good").AddComponent<WiredRecorder>();
        engine.StepFrame(0.02f);
        // Queues the failing object for the next frame, whose end runs OnDisable and OnDestroy.
        // Without this those two hooks would not run before the log is checked.
        engine.runtime().Destroy(&object);
        engine.StepFrame(0.02f);
        engine.StepFrame(0.02f);
        EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr(std::string("boom in ") + hook)));
        // The healthy component kept being stepped after the failure.
        EXPECT_EQ(std::count(events.begin(), events.end(), "good.Update"), 3);
    }
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    TestSupport::EngineFixture engine;
    GameObject& object = GameObject::Create("a");
    auto& recorder = object.AddComponent<WiredRecorder>();
    // The checks after the frame go through handles, since the plain references to the object and
    // the component must not be used once both are destroyed.
    const Engine::Handle<GameObject> objectHandle(&object);
    const Engine::Handle<WiredRecorder> componentHandle(&recorder);
    engine.StepFrame();
    events.Clear();
    engine.runtime().Destroy(&object);
    EXPECT_TRUE(objectHandle) << "still reachable until the frame ends";
    engine.StepFrame();
    // Start is missing because the earlier frame ran it and the journal was cleared since.
    // FixedUpdate is there because two frames of 1/60 s add up to about 0.033 s, past one step of
    // 0.02 s. The object still gets its full frame after Destroy, and then its closing hooks.
    EXPECT_THAT(events, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    // A dead handle tests false without throwing; it is the dereference that throws.
    EXPECT_THROW((void)*componentHandle, Engine::DeadHandleError);
}

// Destroys its own object in its creation step.
class SelfDestroyer final : public Component {
public:
    void Awake() override { Engine::Runtime::Current().Destroy(&gameObject()); }
};

TEST_F(Lifecycle, DestroyingAnObjectDuringItsOwnCreationIsSafe) {
    TestSupport::EngineFixture engine;
    GameObject& object = GameObject::Create("doomed");
    GameObject::Create("child", &object.transform()).AddComponent<WiredRecorder>();
    // Awake runs within this call and asks for the destruction of the object that is still
    // receiving the component. Because Destroy is deferred, object stays valid for the handle made
    // on the next line.
    object.AddComponent<SelfDestroyer>();
    const Engine::Handle<GameObject> handle(&object);
    EXPECT_TRUE(handle);
    engine.StepFrame();
    EXPECT_FALSE(handle);
    // The child was not destroyed by name or handle; it has to go along with its parent, after
    // which a lookup finds nothing.
    EXPECT_TRUE(GameObject::Find("child") == nullptr);
}

TEST_F(Lifecycle, ChildrenGoWithTheirParent) {
    TestSupport::EngineFixture engine;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<WiredRecorder>();
    const Engine::Handle<GameObject> childHandle(&child);
    engine.runtime().Destroy(&parent);
    engine.StepFrame();
    EXPECT_FALSE(childHandle);
    // Looks for a single entry because the same journal also holds the creation hooks and the
    // steps of the frame that ended in the destruction.
    EXPECT_THAT(events, testing::Contains("child.OnDestroy"));
}

// Has no hooks, so it adds nothing to the journal; it exists to be a type that
// GetComponentInChildren can look for.
class ChildMarker final : public Component {};

// Notes in its creation, enable and disable steps what it sees below its object: whether the
// watched object reads active, and whether a ChildMarker is found among the active children.
class ChildWatcher final : public Component {
public:
    static inline TestSupport::EventRecorder* sink = nullptr;
    static inline Engine::Handle<GameObject> watched;
    static inline bool switchWatchedOffInAwake = false;

    void Awake() override {
        Note("Awake");
        // Comes after the note, so the entry for Awake shows the child as it was before the
        // switch, and the effect first shows in OnEnable. That is why the last case expects
        // "Awake: active, found" followed by "OnEnable: inactive, none".
        if (switchWatchedOffInAwake && watched) watched->SetActive(false);
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }

private:
    void Note(const std::string& hook) {
        // Two views of the same state: the flag is read from the watched object itself, the marker
        // through a search from the watcher's own object. A mismatch such as "active, none" would
        // show that the two had come apart in the middle of a step.
        const bool active = watched && watched->activeInHierarchy();
        const bool found = GetComponentInChildren<ChildMarker>() != nullptr;
        TestSupport::RecordTo(sink, hook + ": " + (active ? "active" : "inactive") + ", " + (found ? "found" : "none"));
    }
};

// The active state of the whole branch has to be settled before the first hook runs. The watcher
// therefore sees the child as active in its own Awake although "child.Awake" comes later, and as
// inactive in its OnDisable although "child.OnDisable" is still to come.
TEST_F(Lifecycle, ChildrenReadAsTheyNowAreInTheStepsOfTheirParent) {
    // holder (inactive) > parent (watcher) > middle > child (marker, recorder)
    struct Case {
        const char* name;
        bool watchFromMiddle;   // the watcher sits on the middle object instead of the parent
        bool switchChildOff;    // the watcher switches the child off in its creation step
        std::function<void(GameObject& holder, GameObject& parent)> act;
        std::vector<std::string> expected;
    };
    const auto switchHolderOn = [](GameObject& holder, GameObject&) { holder.SetActive(true); };
    const Case cases[] = {
        {"the parent's holder switched on",
         false,
         false,
         switchHolderOn,
         {"Awake: active, found", "OnEnable: active, found", "child.Awake", "child.OnEnable"}},
        {"two levels up switched on",
         true,
         false,
         switchHolderOn,
         {"Awake: active, found", "OnEnable: active, found", "child.Awake", "child.OnEnable"}},
        {"the parent moved out of the holder",
         false,
         false,
         [](GameObject&, GameObject& parent) { parent.transform().SetParent(nullptr); },
         {"Awake: active, found", "OnEnable: active, found", "child.Awake", "child.OnEnable"}},
        {"switched off again",
         false,
         false,
         [](GameObject& holder, GameObject&) {
             holder.SetActive(true);
             holder.SetActive(false);
         },
         {"Awake: active, found", "OnEnable: active, found", "child.Awake", "child.OnEnable",
          "OnDisable: inactive, none", "child.OnDisable"}},
        {"a child switched off in the parent's creation step never wakes",
         false,
         true,
         switchHolderOn,
         {"Awake: active, found", "OnEnable: inactive, none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.Clear();
        TestSupport::EngineFixture engine;
        GameObject& holder = GameObject::Create("holder");
        // Keeps the whole branch asleep while it is built, so that no hook runs until act wakes it
        // and the journal holds just what act caused.
        holder.SetActive(false);
        GameObject& parent = GameObject::Create("parent", &holder.transform());
        GameObject& middle = GameObject::Create("middle", &parent.transform());
        GameObject& child = GameObject::Create("child", &middle.transform());
        child.AddComponent<ChildMarker>();
        child.AddComponent<WiredRecorder>();
        ChildWatcher::sink = &events;
        ChildWatcher::watched = &child;
        // Assigned anew for every case, since the static would otherwise carry the value of the
        // case before.
        ChildWatcher::switchWatchedOffInAwake = c.switchChildOff;
        (c.watchFromMiddle ? middle : parent).AddComponent<ChildWatcher>();
        c.act(holder, parent);
        // Drops the pointer to the fixture's journal before the engine is torn down and before the
        // fixture goes.
        ChildWatcher::sink = nullptr;
        EXPECT_EQ(events, c.expected);
    }
}

// Removes itself at once in the step that quitIn names.
class Quitter final : public Component {
public:
    static inline std::string quitIn;
    void Awake() override { QuitIf("Awake"); }
    void OnEnable() override { QuitIf("OnEnable"); }
    void OnDisable() override { QuitIf("OnDisable"); }

private:
    void QuitIf(const std::string& hook) {
        // The removal is the last thing this method does, and the hooks do nothing after calling
        // it, so no member is touched once the component has removed itself.
        if (hook == quitIn) Engine::Runtime::Current().DestroyImmediate(this);
    }
};

// An object holds a Quitter and then a recorder named "a"; the Quitter removes itself in one of its
// steps while the object wakes, sleeps or goes. The recorder still gets its own steps. Fault caught:
// the walk over the object's components went on by position, so the component after the one that
// went was skipped (never woken or enabled, or never disabled).
TEST_F(Lifecycle, AComponentThatGoesInItsStepLeavesTheNextItsSteps) {
    struct Case {
        const char* name;
        const char* quitIn;
        bool startActive;
        std::function<void(Engine::Runtime&, GameObject&)> act;
        std::vector<std::string> expected;
    };
    const auto wake = [](Engine::Runtime&, GameObject& object) { object.SetActive(true); };
    const Case cases[] = {
        {"removed in its creation step as the object wakes", "Awake", false, wake, {"a.Awake", "a.OnEnable"}},
        {"removed in its enable step as the object wakes", "OnEnable", false, wake, {"a.Awake", "a.OnEnable"}},
        {"removed in its disable step as the object sleeps",
         "OnDisable",
         true,
         [](Engine::Runtime&, GameObject& object) { object.SetActive(false); },
         {"a.OnDisable"}},
        {"removed in its disable step as the object goes",
         "OnDisable",
         true,
         [](Engine::Runtime& runtime, GameObject& object) { runtime.DestroyImmediate(&object); },
         {"a.OnDisable", "a.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        GameObject& object = GameObject::Create("a");
        object.SetActive(c.startActive);
        // Must be added before the recorder: the recorder then sits directly behind the component
        // that goes, the place a walk by position would skip.
        object.AddComponent<Quitter>();
        object.AddComponent<WiredRecorder>();
        // Matters where the object starts active: the recorder then had its Awake and OnEnable in
        // AddComponent, and those entries are not part of what act causes.
        events.Clear();
        // Set after the components are added, so that the Quitter cannot leave during setup, ahead
        // of the step under test.
        Quitter::quitIn = c.quitIn;
        c.act(engine.runtime(), object);
        // Reset before the next case is built. If "OnEnable" stayed on from the second case, the
        // Quitter of the third, which starts active, would remove itself in AddComponent and the
        // case would test nothing.
        Quitter::quitIn.clear();
        // Reads the journal alone, because in the last case object no longer exists at this point.
        EXPECT_EQ(events, c.expected);
    }
}

TEST(FrameLoop, FixedStepsFollowScaledTime) {
    struct Case {
        float delta;
        float timeScale;
        int expectedSteps;
    };
    // Steps are the whole multiples of 0.02 s in delta times scale: 0.016 gives none, 0.045 gives
    // 2 with 0.005 left over, and 0.025 at double speed makes 0.05, which gives 2.
    const Case cases[] = {{0.016f, 1.0f, 0}, {0.045f, 1.0f, 2}, {0.045f, 0.0f, 0}, {0.025f, 2.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delta " << c.delta << " scale " << c.timeScale);
        // A new engine for each case keeps leftover time out. Were the 0.016 s of the first case
        // carried over, the second would reach 0.061 s and take 3 steps instead of 2.
        TestSupport::EngineFixture engine;
        Engine::Time::SetTimeScale(c.timeScale);
        EXPECT_EQ(engine.StepFrame(c.delta).fixedSteps, c.expectedSteps);
    }
}

// A stall is not replayed: scaled time, and with it the fixed steps, takes in at most the maximum
// delta of a frame, while real time follows the clock.
TEST(FrameLoop, ALongFrameCountsAsAtMostTheMaximumDelta) {
    struct Case {
        const char* name;
        float delta;
        float timeScale;
        std::optional<float> maximumDelta;   // none: the default
        int expectedSteps;
        float expectedDelta;
    };
    // The cap applies before the scale. At half speed 10 s becomes 1/3 s and then 1/6 s, which
    // gives 8 steps; scaling first would leave 5 s, capped to 1/3 s, and give 16. At full speed
    // 1/3 s holds 16 whole steps of 0.02 s.
    const Case cases[] = {
        {"a 10 s stall", 10.0f, 1.0f, std::nullopt, 16, 1.0f / 3.0f},
        {"a 10 s stall at half speed", 10.0f, 0.5f, std::nullopt, 8, 1.0f / 6.0f},
        {"a 10 s stall while paused", 10.0f, 0.0f, std::nullopt, 0, 0.0f},
        {"a 10 s stall with a cap of 1 s", 10.0f, 1.0f, 1.0f, 50, 1.0f},
        {"a frame under the cap", 0.3f, 1.0f, std::nullopt, 15, 0.3f},
        {"a frame just over a cap of 0.1 s", 0.15f, 1.0f, 0.1f, 5, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Engine::Time::SetTimeScale(c.timeScale);
        if (c.maximumDelta) Engine::Time::SetMaximumDeltaTime(*c.maximumDelta);
        EXPECT_EQ(engine.StepFrame(c.delta).fixedSteps, c.expectedSteps);
        EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), c.expectedDelta);
        // This is the first frame of a new engine, so total time equals the delta of that frame,
        // both here and for real time below.
        EXPECT_FLOAT_EQ(Engine::Time::time(), c.expectedDelta);
        EXPECT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Engine::Time::unscaledTime(), c.delta);
        // The next ordinary frame goes on from there: nothing of the stall was kept back.
        engine.StepFrame(0.02f);
        EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.02f * c.timeScale);
    }
}

TEST(FrameLoop, TimeAccumulatesScaledAndRealSeparately) {
    TestSupport::EngineFixture engine;
    // With the default maximum of 1/3 s the first frame would add 1/3 s instead of the 0.5 s
    // expected of time() below.
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    engine.StepFrame(0.5f);
    Engine::Time::SetTimeScale(0.0f);
    engine.StepFrame(0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::unscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), 0.5f);
    // A frame at scale 0 adds no scaled time but still counts as a frame.
    EXPECT_EQ(Engine::Time::frameCount(), 2);
}

TEST(FrameLoop, BackgroundAndQuitReachEveryActiveComponent) {
    TestSupport::EventRecorder events;
    TestSupport::EngineFixture engine;
    auto& recorder = GameObject::Create("a").AddComponent<Recorder>();
    recorder.events = &events;
    engine.runtime().SetBackground(true);
    engine.runtime().SetBackground(false);
    engine.runtime().Quit();
    // The second call must leave no trace: the expected list holds a single "r.Quit".
    engine.runtime().Quit();
    EXPECT_THAT(events, ElementsAre("r.Pause(true)", "r.Pause(false)", "r.Quit"));
}

// Systems placed before the others of their phase open and close the frame: the early one runs
// ahead of every hook of the frame's components, the late one after all of them (deferred
// destroys included), each ahead of the systems placed after others.
TEST(FrameLoop, SystemsPlacedBeforeOthersOpenAndCloseTheFrame) {
    TestSupport::EventRecorder events;
    TestSupport::EngineFixture engine;
    // The returned closure refers to events and keeps the pointer in what, so it suits string
    // literals, which live as long as the program. The journal is declared ahead of the engine and
    // outlives the systems that write to it.
    const auto note = [&events](const char* what) { return [&events, what] { events.Record(what); }; };
    engine.runtime().AddSystem(Engine::FramePhase::Early, note("early"));
    engine.runtime().AddSystem(Engine::FramePhase::Early, note("first"), Engine::SystemPlace::BeforeOthers);
    // Systems placed before others keep the order they were added in: "first 2" comes after
    // "first" and does not push in ahead of it.
    engine.runtime().AddSystem(Engine::FramePhase::Early, note("first 2"), Engine::SystemPlace::BeforeOthers);
    engine.runtime().AddSystem(Engine::FramePhase::Late, note("late"));
    engine.runtime().AddSystem(Engine::FramePhase::Late, note("last"), Engine::SystemPlace::BeforeOthers);
    auto& recorder = GameObject::Create("a").AddComponent<Recorder>();
    recorder.events = &events;
    GameObject& doomed = GameObject::Create("d");
    auto& goner = doomed.AddComponent<Recorder>();
    goner.events = &events;
    goner.tag = "d";
    // Queued before the frame starts, yet "d" still goes through every step of that frame, from
    // Start to LateUpdate, before its closing hooks.
    engine.runtime().Destroy(&doomed);
    events.Clear();
    engine.StepFrame(0.02f);
    // Hooks go phase by phase across the components, "r" before "d" in each, rather than one
    // component at a time. "last" was added after "late" but runs before it because of its place.
    EXPECT_THAT(events, ElementsAre("first", "first 2", "early", "r.Start", "d.Start", "r.FixedUpdate", "d.FixedUpdate",
                                    "r.Update", "d.Update", "r.LateUpdate", "d.LateUpdate", "d.OnDisable",
                                    "d.OnDestroy", "last", "late"));
}

TEST(FrameLoop, RemovedSystemsRunNoMoreAndAddedOnesMoveNone) {
    enum class Act {
        RemovedBeforeTheFrame,
        RemovesItself,
        RemovedByAnEarlierOne,
        UnknownIdRemoved,
        AddsManyWhileRunning
    };
    struct Case {
        const char* name;
        Act act;
        std::vector<std::string> frame1;
        std::vector<std::string> frame2;
    };
    const Case cases[] = {
        {"removed before the frame", Act::RemovedBeforeTheFrame, {"other"}, {"other"}},
        {"removes itself while it runs", Act::RemovesItself, {"system", "other"}, {"other"}},
        {"removed by a system before it", Act::RemovedByAnEarlierOne, {"remover", "other"}, {"remover", "other"}},
        {"an unknown id and 0 are ignored", Act::UnknownIdRemoved, {"system", "other"}, {"system", "other"}},
        // Those added while the system runs go after the others and join this frame's run.
        {"adds many while it runs",
         Act::AddsManyWhileRunning,
         {"system", "other", "added"},
         {"system", "other", "added"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        struct State {
            Engine::Runtime& runtime;
            Act act;
            std::vector<std::string> events;
            Engine::SystemId id = 0;
            bool added = false;
        } state{engine.runtime(), c.act, {}, 0, false};
        // The closures reach the state through this one pointer, which also lets them read id when
        // they run, after AddSystem has returned and filled it in.
        State* const shared = &state;
        if (c.act == Act::RemovedByAnEarlierOne) {
            state.runtime.AddSystem(
                Engine::FramePhase::Early,
                [shared] {
                    shared->events.push_back("remover");
                    // Runs in the second frame too, by which time the id has already been removed;
                    // repeating the removal must change nothing.
                    shared->runtime.RemoveSystem(shared->id);
                },
                Engine::SystemPlace::BeforeOthers);
        }
        // A closure small enough to live inside its function object: were the running one moved
        // by the additions, reading its capture after them would read freed memory.
        state.id = state.runtime.AddSystem(
            Engine::FramePhase::Early,
            [shared] {
                shared->events.push_back("system");
                if (shared->act == Act::RemovesItself) shared->runtime.RemoveSystem(shared->id);
                if (shared->act == Act::AddsManyWhileRunning && !shared->added) {
                    // Adds 200 systems, half of them at the back and half in front of the one that
                    // is running. The insertions in front must neither run "system" a second time
                    // nor skip "other", and just one of the 200 writes to the journal.
                    for (int i = 0; i < 100; ++i) {
                        shared->runtime.AddSystem(Engine::FramePhase::Early, [shared, i] {
                            if (i == 0) shared->events.push_back("added");
                        });
                        shared->runtime.AddSystem(
                            Engine::FramePhase::Early, [] {}, Engine::SystemPlace::BeforeOthers);
                    }
                    // Follows the pointer again after the additions, which is the access that a
                    // moved closure would break. The flag keeps the second frame from adding
                    // another 200.
                    shared->added = true;
                }
            },
            Engine::SystemPlace::BeforeOthers);
        state.runtime.AddSystem(Engine::FramePhase::Early, [shared] { shared->events.push_back("other"); });
        if (c.act == Act::RemovedBeforeTheFrame) state.runtime.RemoveSystem(state.id);
        if (c.act == Act::UnknownIdRemoved) {
            state.runtime.RemoveSystem(state.id + 1000);
            state.runtime.RemoveSystem(0);
        }
        engine.StepFrame(0.02f);
        EXPECT_EQ(state.events, c.frame1);
        state.events.clear();
        engine.StepFrame(0.02f);
        EXPECT_EQ(state.events, c.frame2);
    }
}

}  // namespace
