#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Current.h"
#include "engine/base/Errors.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gizmos.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"
#include "engine/entities/World.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlatformState.h"
#include "engine/render/RenderSettings.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/FrameScheduler.h"
#include "engine/tasks/Task.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiState.h"
#include "engine/ui/UiSystem.h"
#include "support/EventRecorder.h"
#include "support/TempDir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Readings = std::vector<std::string>;
using TestSupport::EventRecorder;

// What every service slot holds now, one entry a slot, walked from the runtime's own list of
// its slots: a slot added to the list is checked by every test here.
struct Slot {
    std::string name;
    const void* instance;
};

std::vector<Slot> SlotsNow() {
    std::vector<Slot> slots;
    Engine::Runtime::Slots::ForEachSlot([&slots]<class T>() {
        slots.push_back({typeid(T).name(), Engine::CurrentInstance<T>::CurrentOrNull()});
    });
    return slots;
}

// Compares two readings of the slots, slot by slot.
void ExpectSameSlots(const std::vector<Slot>& actual, const std::vector<Slot>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actual[i].instance, expected[i].instance);
    }
}

// Every slot follows the current runtime: a runtime made while another runs puts its own
// instance in each, and when it ends the other's are current again, then none once that one ends.
TEST(RuntimeNestingTest, EveryFacilityFollowsTheCurrentRuntime) {
    const std::vector<Slot> before = SlotsNow();
    auto outer = std::make_unique<Engine::Runtime>();
    const std::vector<Slot> ofOuter = SlotsNow();
    {
        Engine::Runtime inner;
        const std::vector<Slot> ofInner = SlotsNow();
        for (std::size_t i = 0; i < ofInner.size(); ++i) {
            SCOPED_TRACE(ofInner[i].name);
            EXPECT_NE(ofInner[i].instance, nullptr);
            EXPECT_NE(ofInner[i].instance, ofOuter[i].instance);
            EXPECT_NE(ofInner[i].instance, before[i].instance);
        }
    }
    ExpectSameSlots(SlotsNow(), ofOuter);
    outer.reset();
    ExpectSameSlots(SlotsNow(), before);
}

// Runtimes may even end in another order than they began: the slots then hold the runtime that
// is left, and none once both have ended.
TEST(RuntimeNestingTest, RuntimesThatEndOutOfOrderLeaveNoSlotNamingOneThatEnded) {
    for (const bool outerFirst : {true, false}) {
        SCOPED_TRACE(outerFirst ? "the outer one ends first" : "the inner one ends first");
        const std::vector<Slot> before = SlotsNow();
        auto outer = std::make_unique<Engine::Runtime>();
        const std::vector<Slot> ofOuter = SlotsNow();
        auto inner = std::make_unique<Engine::Runtime>();
        const std::vector<Slot> ofInner = SlotsNow();
        (outerFirst ? outer : inner).reset();
        ExpectSameSlots(SlotsNow(), outerFirst ? ofInner : ofOuter);
        (outerFirst ? inner : outer).reset();
        ExpectSameSlots(SlotsNow(), before);
    }
}

// The facades read the current runtime's own services.
TEST(RuntimeNestingTest, CurrentServicesAreTheCurrentRuntimes) {
    Engine::Runtime outer;
    Engine::Runtime inner;
    EXPECT_EQ(&Engine::ObjectStore::Current(), &inner.objects());
    EXPECT_EQ(&Engine::PhysicsWorld::Current(), &inner.physics());
    EXPECT_EQ(&Engine::SceneService::Current(), &inner.scenes());
    EXPECT_EQ(&Engine::ResourceService::Current(), &inner.resources());
    EXPECT_EQ(&Engine::TweenRunner::Current(), &inner.tweens());
    EXPECT_EQ(Engine::FrameScheduler::Current(), &inner.scheduler());
    EXPECT_EQ(&Engine::WallClock::Current(), &inner.clock());
    EXPECT_EQ(&Engine::Random::Global(), &inner.random());
    const Engine::PlatformState& platform = Engine::PlatformState::Current();
    EXPECT_EQ(platform.input, &inner.input());
    EXPECT_EQ(platform.screen, &inner.screen());
    EXPECT_EQ(platform.application, &inner.application());
    EXPECT_EQ(platform.prefs, &inner.prefs());
    EXPECT_EQ(platform.clipboard, &inner.clipboard());
}

// Without a runtime the facilities say so, as the runtime does.
TEST(RuntimeNestingTest, NoRuntimeIsAnError) {
    EXPECT_THROW(static_cast<void>(Engine::ObjectStore::Current()), Engine::EngineError);
    EXPECT_THROW(static_cast<void>(Engine::PlatformState::Current()), Engine::EngineError);
    EXPECT_THROW(static_cast<void>(Engine::PhysicsWorld::Current()), Engine::EngineError);
}

// An outer runtime on a manual clock and a seed of its own: what game code reads from it.
Engine::RuntimeOptions OuterOptions() {
    Engine::RuntimeOptions options;
    options.clock = std::make_unique<Engine::ManualClock>(Engine::ManualClock::defaultStartTicks + 12345);
    options.randomSeed = 99;
    return options;
}

Engine::Task<void> TwoFrames(Readings& journal) {
    journal.push_back("waits");
    co_await Engine::NextFrame();
    journal.push_back("next frame");
    co_await Engine::NextFrame();
    journal.push_back("frame after");
}

// Each row reads a service of an outer runtime through its facade, once with the outer runtime
// alone and once after an inner runtime came and went: both readings are the same. Faults caught:
// an inner runtime's end that leaves the system clock, the process's default generator or no
// scheduler at all in place of the outer's.
TEST(RuntimeNestingTest, AnInnerRuntimeLeavesTheOuterOnesServicesAsTheyWere) {
    struct Row {
        const char* service;
        std::function<Readings(Engine::Runtime&)> read;
    };
    const Row rows[] = {
        {"wall clock",
         [](Engine::Runtime&) {
             return Readings{std::to_string(Engine::WallClock::Current().UtcNowTicks()),
                             std::to_string(Engine::WallClock::Current().LocalNowTicks())};
         }},
        {"random generator",
         [](Engine::Runtime&) {
             Readings draws;
             for (int i = 0; i < 4; ++i) draws.push_back(std::to_string(Engine::Random::Global().Range(0, 1000000)));
             draws.push_back(std::to_string(Engine::Random::Global().Value()));
             return draws;
         }},
        {"frame scheduler",
         [](Engine::Runtime& outer) {
             Readings journal;
             Engine::Task<void> task = TwoFrames(journal);
             outer.StepFrame(0.1f);
             outer.StepFrame(0.1f);
             journal.push_back(task.IsCompletedSuccessfully() ? "done" : "not done");
             return journal;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.service);
        Readings alone;
        {
            Engine::Runtime outer(OuterOptions());
            alone = row.read(outer);
        }
        Readings afterInner;
        {
            Engine::Runtime outer(OuterOptions());
            { Engine::Runtime inner; }
            afterInner = row.read(outer);
        }
        EXPECT_EQ(afterInner, alone);
    }
}

// A runtime's clock replaced while a runtime made inside it is current stays out of the way
// until that one ends, and is then the current clock. Fault caught: the inner runtime's end
// putting back the outer's first clock, which is gone.
TEST(RuntimeNestingTest, AClockReplacedUnderAnInnerRuntimeIsCurrentOnceItEnds) {
    Engine::Runtime outer(OuterOptions());
    auto inner = std::make_unique<Engine::Runtime>(OuterOptions());
    const std::int64_t later = Engine::ManualClock::defaultStartTicks + 777;
    outer.SetClock(std::make_unique<Engine::ManualClock>(later));
    EXPECT_EQ(&Engine::WallClock::Current(), &inner->clock());
    inner.reset();
    EXPECT_EQ(&Engine::WallClock::Current(), &outer.clock());
    EXPECT_EQ(Engine::WallClock::Current().UtcNowTicks(), later);
}

// Sets TMPDIR for its scope.
class ScopedTempDirVariable final {
public:
    explicit ScopedTempDirVariable(const std::string& value) {
        if (const char* was = std::getenv("TMPDIR")) previous = was;
        setenv("TMPDIR", value.c_str(), 1);
    }
    ~ScopedTempDirVariable() {
        if (previous) {
            setenv("TMPDIR", previous->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    ScopedTempDirVariable(const ScopedTempDirVariable&) = delete;
    ScopedTempDirVariable& operator=(const ScopedTempDirVariable&) = delete;

private:
    std::optional<std::string> previous;
};

// A runtime without a data folder makes a temporary one; with TMPDIR naming a regular file it
// cannot, and its construction throws. Each row makes that failed runtime with or without another
// running: every slot holds what it held before, and a runtime made and ended after it leaves them
// so too. Fault caught: slots left naming the destroyed runtime's services, which the next runtime
// then puts back at its end.
TEST(RuntimeNestingTest, AFailedConstructionLeavesEverySlotAsItFoundIt) {
    const TestSupport::TempDir folder;
    folder.WriteFile("not-a-folder", "x");
    for (const bool withOuter : {false, true}) {
        SCOPED_TRACE(withOuter ? "inside another runtime" : "alone");
        std::optional<Engine::Runtime> outer;
        if (withOuter) outer.emplace();
        const std::vector<Slot> before = SlotsNow();
        {
            const ScopedTempDirVariable tmp((folder / "not-a-folder").string());
            EXPECT_ANY_THROW(Engine::Runtime failed);
        }
        ExpectSameSlots(SlotsNow(), before);
        { Engine::Runtime next; }
        ExpectSameSlots(SlotsNow(), before);
    }
}

// Writes each hook it sees to a journal, under its own name.
class Recorder final : public Engine::Component {
public:
    Recorder(EventRecorder& into, std::string label) : journal(into), tag(std::move(label)) {}
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const std::string& hook) { journal.Record(tag + "." + hook); }
    EventRecorder& journal;
    std::string tag;
};

std::vector<std::string> NamesOf(const std::vector<Engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const Engine::GameObject* object : objects) names.push_back(object->name());
    return names;
}

// An outer runtime's object "Pot", with a recorder A that has started, is touched while an inner
// runtime is current; then the inner runtime runs a frame and ends, and the outer one runs a
// frame. Each row reads the journal of hooks and the outer runtime's objects: what was done to the
// object went to the outer runtime, whose frame runs it, and nothing of it to the inner one.
// Faults caught: a component that runs in the inner runtime's frame and never in the outer's, an
// object destroyed at once that stays listed by the outer runtime, a component or an object whose
// destruction never reaches the outer runtime (which then walks freed memory), a child made in
// the inner runtime under an outer parent and freed with it.
TEST(RuntimeNestingTest, AnObjectIsTouchedInTheRuntimeThatMadeIt) {
    struct Row {
        const char* name;
        std::function<void(Engine::Runtime& inner, Engine::GameObject& pot, Recorder& a, EventRecorder& journal)> touch;
        std::vector<std::string> journal;
        std::vector<std::string> outerObjects;
    };
    const Row rows[] = {
        {"a component added",
         [](Engine::Runtime&, Engine::GameObject& pot, Recorder&, EventRecorder& journal) {
             pot.AddComponent<Recorder>(journal, "B");
         },
         {"B.Awake", "B.OnEnable", "inner frame", "outer frame", "B.Start", "A.Update", "B.Update"},
         {"Pot"}},
        {"a component destroyed at once",
         [](Engine::Runtime& inner, Engine::GameObject&, Recorder& a, EventRecorder&) { inner.DestroyImmediate(&a); },
         {"A.OnDisable", "A.OnDestroy", "inner frame", "outer frame"},
         {"Pot"}},
        {"a component destroyed at the frame's end",
         [](Engine::Runtime& inner, Engine::GameObject&, Recorder& a, EventRecorder&) { inner.Destroy(&a); },
         {"inner frame", "outer frame", "A.Update", "A.OnDisable", "A.OnDestroy"},
         {"Pot"}},
        {"a component destroyed from the current runtime",
         [](Engine::Runtime&, Engine::GameObject&, Recorder& a, EventRecorder&) {
             Engine::Runtime::Current().DestroyImmediate(&a);
         },
         {"A.OnDisable", "A.OnDestroy", "inner frame", "outer frame"},
         {"Pot"}},
        {"the object destroyed at once",
         [](Engine::Runtime&, Engine::GameObject& pot, Recorder&, EventRecorder&) {
             Engine::Runtime::Current().DestroyImmediate(&pot);
         },
         {"A.OnDisable", "A.OnDestroy", "inner frame", "outer frame"},
         {}},
        {"the object destroyed at the frame's end",
         [](Engine::Runtime& inner, Engine::GameObject& pot, Recorder&, EventRecorder&) { inner.Destroy(&pot); },
         {"inner frame", "outer frame", "A.Update", "A.OnDisable", "A.OnDestroy"},
         {}},
        {"a child made under it",
         [](Engine::Runtime&, Engine::GameObject& pot, Recorder&, EventRecorder& journal) {
             Engine::GameObject::Create("Shoot", &pot.transform()).AddComponent<Recorder>(journal, "C");
         },
         {"C.Awake", "C.OnEnable", "inner frame", "outer frame", "C.Start", "A.Update", "C.Update"},
         {"Pot", "Shoot"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EventRecorder journal;
        Engine::Runtime outer;
        Engine::GameObject& pot = outer.CreateGameObject("Pot");
        Recorder& a = pot.AddComponent<Recorder>(journal, "A");
        outer.StepFrame(0.1f);
        journal.Clear();
        {
            Engine::Runtime inner;
            row.touch(inner, pot, a, journal);
            journal.Record("inner frame");
            inner.StepFrame(0.1f);
            EXPECT_TRUE(inner.AllGameObjects().empty());
        }
        journal.Record("outer frame");
        outer.StepFrame(0.1f);
        EXPECT_THAT(journal, ElementsAreArray(row.journal));
        EXPECT_THAT(NamesOf(outer.AllGameObjects()), ElementsAreArray(row.outerObjects));
    }
}

// Which runtime was current as each hook of it ran.
class WhereItRan final : public Engine::Component {
public:
    explicit WhereItRan(std::vector<std::pair<std::string, const Engine::Runtime*>>& into) : seen(into) {}
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool) override { Write("OnApplicationPause"); }
    void OnTriggerEnter(Engine::Collider&) override { Write("OnTriggerEnter"); }
    void OnTriggerExit(Engine::Collider&) override { Write("OnTriggerExit"); }
    void OnControllerColliderHit(const Engine::ControllerColliderHit&) override { Write("OnControllerColliderHit"); }

private:
    void Write(const char* hook) { seen.emplace_back(hook, Engine::Runtime::CurrentOrNull()); }
    std::vector<std::pair<std::string, const Engine::Runtime*>>& seen;
};

// An outer runtime's object touched while an inner runtime is current runs its hooks with the
// outer runtime current, so that what they reach through the current runtime (its UI, its frame,
// its services) is the outer one's; the inner one is current again after each. Faults caught: the
// hooks ran under the inner runtime, so a canvas enabled there joined the inner runtime's UI and
// was gone from the outer's once the inner one ended.
TEST(RuntimeNestingTest, AnOuterObjectsHooksRunWithItsRuntimeCurrent) {
    using SeenWhere = std::vector<std::pair<std::string, const Engine::Runtime*>>;
    struct Row {
        const char* name;
        std::function<void(Engine::GameObject& pot, SeenWhere& seen)> touch;
        std::vector<std::string> hooks;
    };
    const Row rows[] = {
        {"a component added",
         [](Engine::GameObject& pot, SeenWhere& seen) { pot.AddComponent<WhereItRan>(seen); },
         {"Awake", "OnEnable"}},
        {"the object deactivated", [](Engine::GameObject& pot, SeenWhere&) { pot.SetActive(false); }, {"OnDisable"}},
        {"the object destroyed at once",
         [](Engine::GameObject& pot, SeenWhere&) { Engine::Runtime::Current().DestroyImmediate(&pot); },
         {"OnDisable", "OnDestroy"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SeenWhere seen;
        Engine::Runtime outer;
        Engine::GameObject& pot = outer.CreateGameObject("Pot");
        if (std::string(row.name) != "a component added") pot.AddComponent<WhereItRan>(seen);
        seen.clear();
        {
            Engine::Runtime inner;
            row.touch(pot, seen);
            EXPECT_EQ(Engine::Runtime::CurrentOrNull(), &inner);
        }
        std::vector<std::string> hooks;
        for (const auto& [hook, runtime] : seen) {
            hooks.push_back(hook);
            EXPECT_EQ(runtime, &outer) << hook;
        }
        EXPECT_EQ(hooks, row.hooks);
    }

    Engine::Runtime outer;
    Engine::GameObject& panel = outer.CreateGameObject("Panel");
    {
        Engine::Runtime inner;
        panel.AddComponent<Engine::Canvas>();
        EXPECT_TRUE(Engine::UiSystem::rootCanvases().empty()) << "the inner runtime lists the outer's canvas";
    }
    const std::vector<Engine::Canvas*> canvases = Engine::UiSystem::rootCanvases();
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(&canvases[0]->gameObject(), &panel);
}

// A pot of an outer runtime, with a controller (or a trigger) of its own, and a wall and a ball of
// that runtime beside it.
struct PhysicsPot {
    std::vector<std::pair<std::string, const Engine::Runtime*>> seen;
    Engine::Runtime outer;
    Engine::GameObject& pot = outer.CreateGameObject("Pot");
    Engine::GameObject& wall = outer.CreateGameObject("Wall");
    Engine::GameObject& ball = outer.CreateGameObject("Ball");

    explicit PhysicsPot(bool controller) {
        pot.AddComponent<WhereItRan>(seen);
        wall.transform().SetPosition({2.0f, 1.0f, 0.0f});
        wall.AddComponent<Engine::BoxCollider>().size = {1.0f, 2.0f, 20.0f};
        if (controller) {
            pot.AddComponent<Engine::CharacterController>().center = {0.0f, 1.0f, 0.0f};
        } else {
            pot.AddComponent<Engine::SphereCollider>().isTrigger = true;
            ball.AddComponent<Engine::SphereCollider>();
            ball.AddComponent<Engine::Rigidbody>().isKinematic = true;
        }
        seen.clear();
    }
    [[nodiscard]] Engine::CharacterController& controller() const {
        return *pot.GetComponent<Engine::CharacterController>();
    }
};

// The hooks that take arguments, touched on an outer runtime's object while an inner runtime is
// current, run with the outer runtime current too: the background step, from the runtime or from
// its store's pass, and the physics hooks, from the outer runtime's physics. Faults caught: the
// store's background pass and the physics world's calls of trigger and controller hooks ran them
// with the inner runtime current, and a controller moved in the inner runtime's world, which has
// no wall, so it hit nothing.
TEST(RuntimeNestingTest, AnOuterObjectsHooksWithArgumentsRunWithItsRuntimeCurrent) {
    struct Row {
        const char* name;
        bool controller;
        std::function<void(PhysicsPot&)> touch;
        std::vector<std::string> hooks;
    };
    const Row rows[] = {
        {"the runtime sent to the background",
         false,
         [](PhysicsPot& p) { p.outer.SetBackground(true); },
         {"OnApplicationPause"}},
        {"its store's background pass",
         false,
         [](PhysicsPot& p) { p.outer.objects().RunApplicationPause(false); },
         {"OnApplicationPause"}},
        {"a trigger entered in the outer physics step",
         false,
         [](PhysicsPot& p) { p.outer.physics().Step(0.02f); },
         {"OnTriggerEnter"}},
        {"a trigger left",
         false,
         [](PhysicsPot& p) {
             p.outer.physics().Step(0.02f);
             p.ball.transform().SetPosition({0.0f, 0.0f, 9.0f});
             p.outer.physics().Step(0.02f);
         },
         {"OnTriggerEnter", "OnTriggerExit"}},
        {"a wall hit by the controller's move",
         true,
         [](PhysicsPot& p) {
             p.controller().Move({4.0f, 0.0f, 0.0f});
         },
         {"OnControllerColliderHit"}},
        {"a wall hit in a move of the outer physics",
         true,
         [](PhysicsPot& p) {
             p.outer.physics().MoveController(p.controller(), {4.0f, 0.0f, 0.0f});
         },
         {"OnControllerColliderHit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsPot scene(row.controller);
        {
            Engine::Runtime inner;
            row.touch(scene);
            EXPECT_EQ(Engine::Runtime::CurrentOrNull(), &inner);
        }
        std::vector<std::string> hooks;
        for (const auto& [hook, runtime] : scene.seen) {
            hooks.push_back(hook);
            EXPECT_EQ(runtime, &scene.outer) << hook;
        }
        EXPECT_EQ(hooks, row.hooks);
    }
}

// A controller of an outer runtime moved while an inner runtime is current moves in its own
// runtime's world: it stops at that runtime's wall, as it does without nesting, and tells of the
// hit. Fault caught: the move went through the current (inner) runtime's world, passed the wall
// and raised no hit.
TEST(RuntimeNestingTest, AnOuterControllerMovesInItsOwnRuntimesWorld) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "an inner runtime current" : "no inner runtime");
        PhysicsPot scene(true);
        {
            std::optional<Engine::Runtime> inner;
            if (nested) inner.emplace();
            scene.controller().Move({4.0f, 0.0f, 0.0f});
        }
        const float x = scene.pot.transform().position().x;
        EXPECT_GT(x, 0.9f);
        EXPECT_LT(x, 1.5f);
        ASSERT_EQ(scene.seen.size(), 1u);
        EXPECT_EQ(scene.seen[0].first, "OnControllerColliderHit");
    }
}

// A scene loaded into an outer runtime while an inner one is current is built in the outer one.
// Fault caught: its objects were made in the current (inner) runtime's store, and went with it.
TEST(RuntimeNestingTest, AnOuterRuntimesSceneLoadsIntoIt) {
    Engine::Runtime outer;
    {
        Engine::Runtime inner;
        ASSERT_TRUE(outer.scenes().LoadSceneFromText(R"({"objects": [{"name": "Bed"}]})", "garden"));
        EXPECT_TRUE(inner.AllGameObjects().empty());
    }
    EXPECT_THAT(NamesOf(outer.AllGameObjects()), ElementsAre("Bed"));
}

// An object cannot move into another runtime's hierarchy: the move is refused with an error that
// names the object, and both hierarchies stay as they were. Fault caught: a child whose parent
// belongs to another runtime, freed with one of the two while the other still lists it.
TEST(RuntimeNestingTest, AnObjectCannotMoveUnderAnotherRuntimesObject) {
    Engine::Runtime outer;
    Engine::GameObject& pot = outer.CreateGameObject("Pot");
    Engine::Runtime inner;
    Engine::GameObject& seed = inner.CreateGameObject("Seed");
    struct Row {
        const char* name;
        Engine::GameObject& moved;
        Engine::GameObject& parent;
    };
    const Row rows[] = {{"an outer object under an inner one", pot, seed},
                        {"an inner object under an outer one", seed, pot}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.moved.transform().SetParent(&row.parent.transform());
            ADD_FAILURE() << "the move was done";
        } catch (const Engine::EngineError& error) {
            EXPECT_THAT(error.what(), HasSubstr("'" + row.moved.name() + "'"));
        }
        EXPECT_EQ(row.moved.transform().parent(), nullptr);
        EXPECT_EQ(row.parent.transform().childCount(), 0);
    }
    EXPECT_THAT(NamesOf(outer.AllGameObjects()), ElementsAre("Pot"));
    EXPECT_THAT(NamesOf(inner.AllGameObjects()), ElementsAre("Seed"));
}

// Counts the UI passes that lay it out, in every runtime at once.
int arrangedGroups = 0;

class ArrangeCounter final : public Engine::LayoutGroup {
public:
    [[nodiscard]] Engine::LayoutSizes CalculateSizes(int) const override { return {}; }
    void Arrange() override { ++arrangedGroups; }
};

std::string ColorText(Engine::Color color) {
    return std::to_string(color.r) + " " + std::to_string(color.g) + " " + std::to_string(color.b);
}

// Each row fills the state of a facility through its facade, with a mark that tells two
// runtimes' states apart (1 for an outer runtime, 2 for an inner one), and reads it back. An
// outer runtime is filled, an inner one made and filled inside it and read, then ended, and the
// outer one read: each reading is the one a runtime alone gives after the same filling. Faults
// caught: an outer runtime's entity world, render settings, gizmos or debug lines found empty or
// at their defaults once an inner runtime used its own; the outer runtime's UI passes installed
// a second time, so that they run twice a frame; an inner runtime whose state holds the outer's
// (its UI pass laying out the outer's canvases too).
TEST(RuntimeNestingTest, EachRuntimeKeepsItsOwnStateOfEveryFacility) {
    struct Row {
        const char* facility;
        std::function<void(Engine::Runtime&, int mark)> fill;
        std::function<Readings(Engine::Runtime&)> read;
    };
    const Row rows[] = {
        {"entity world",
         [](Engine::Runtime&, int mark) {
             for (int i = 0; i < mark; ++i) static_cast<void>(Engine::World::Active().store().CreateEntity());
         },
         [](Engine::Runtime&) { return Readings{std::to_string(Engine::World::Active().store().EntityCount())}; }},
        {"render settings",
         [](Engine::Runtime&, int mark) {
             Engine::RenderSettings::SetFog(true);
             Engine::RenderSettings::SetFogColor({0.25f * static_cast<float>(mark), 0.0f, 0.5f, 1.0f});
             Engine::RenderSettings::SetAmbientLight({0.0f, 0.125f * static_cast<float>(mark), 0.0f, 1.0f});
         },
         [](Engine::Runtime&) {
             return Readings{Engine::RenderSettings::fog() ? "fog" : "no fog",
                             ColorText(Engine::RenderSettings::fogColor()),
                             ColorText(Engine::RenderSettings::ambientLight())};
         }},
        {"gizmos",
         [](Engine::Runtime&, int mark) {
             Engine::Gizmos::SetColor(mark == 1 ? Engine::Color::red : Engine::Color::green);
             for (int i = 0; i < mark; ++i) Engine::Gizmos::DrawCube(Engine::Vector3::zero, Engine::Vector3::one);
         },
         [](Engine::Runtime&) {
             Readings readings{ColorText(Engine::Gizmos::color())};
             for (const Engine::GizmoCommand& shape : Engine::Gizmos::Recorded()) {
                 readings.push_back(ColorText(shape.color));
             }
             return readings;
         }},
        {"debug lines",
         [](Engine::Runtime&, int mark) {
             for (int i = 0; i < mark; ++i) {
                 Engine::Debug::DrawLine(Engine::Vector3::zero, {static_cast<float>(mark), 0.0f, 0.0f},
                                         Engine::Color::white, 100.0f);
             }
         },
         [](Engine::Runtime&) {
             Readings readings;
             for (const Engine::DebugLine& line : Engine::Debug::RecordedLines()) {
                 readings.push_back(std::to_string(line.to.x));
             }
             readings.push_back(std::to_string(Engine::Debug::LiveLines().size()) + " live");
             return readings;
         }},
        {"UI passes",
         [](Engine::Runtime& runtime, int) {
             Engine::GameObject& counted = runtime.CreateGameObject("Counted");
             counted.AddComponent<Engine::Canvas>();
             counted.AddComponent<ArrangeCounter>();
         },
         [](Engine::Runtime& runtime) {
             // Another canvas asks for the passes again; then one frame's passes are counted.
             runtime.CreateGameObject("Later").AddComponent<Engine::Canvas>();
             runtime.StepFrame(0.1f);
             arrangedGroups = 0;
             runtime.StepFrame(0.1f);
             return Readings{std::to_string(arrangedGroups) + " layouts a frame"};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.facility);
        const auto alone = [&row](int mark) {
            Engine::Runtime runtime;
            row.fill(runtime, mark);
            return row.read(runtime);
        };
        const Readings outerAlone = alone(1);
        const Readings innerAlone = alone(2);
        Readings innerNested;
        Readings outerAfterInner;
        {
            Engine::Runtime outer;
            row.fill(outer, 1);
            {
                Engine::Runtime inner;
                row.fill(inner, 2);
                innerNested = row.read(inner);
            }
            outerAfterInner = row.read(outer);
        }
        EXPECT_EQ(innerNested, innerAlone);
        EXPECT_EQ(outerAfterInner, outerAlone);
    }
}

// The names of the objects of the components a facade lists.
template <class T>
Readings ObjectNames(const std::vector<T*>& components) {
    Readings names;
    for (const T* component : components) names.push_back(component->gameObject().name());
    return names;
}

template <class T>
Readings ObjectName(const T* component) {
    return component != nullptr ? Readings{component->gameObject().name()} : Readings{};
}

// Each row gives an object of an outer runtime a component of one kind that a facade lists while it
// is enabled; an inner runtime is made and read, gains an object with such a component of its own
// and is read again, then ends, and the outer runtime is read. Each runtime lists its own components
// only. Faults caught: an inner runtime that draws, lights or looks through the outer's renderers,
// lights and cameras, and whose UI pass processes the outer's event system in place of its own.
TEST(RuntimeNestingTest, EachRuntimeListsOnlyItsOwnEnabledComponents) {
    struct Row {
        const char* facade;
        std::function<void(Engine::GameObject&)> add;
        std::function<Readings()> read;
    };
    const Row rows[] = {
        {"the main camera",
         [](Engine::GameObject& object) {
             object.SetTag("MainCamera");
             object.AddComponent<Engine::Camera>();
         },
         [] { return ObjectName(Engine::Camera::main()); }},
        {"every camera", [](Engine::GameObject& object) { object.AddComponent<Engine::Camera>(); },
         [] { return ObjectNames(Engine::Camera::allCameras()); }},
        {"the current event system", [](Engine::GameObject& object) { object.AddComponent<Engine::EventSystem>(); },
         [] { return ObjectName(Engine::EventSystem::current()); }},
        {"mesh renderers", [](Engine::GameObject& object) { object.AddComponent<Engine::MeshRenderer>(); },
         [] { return ObjectNames(Engine::MeshRenderer::allEnabled()); }},
        {"sprite renderers", [](Engine::GameObject& object) { object.AddComponent<Engine::SpriteRenderer>(); },
         [] { return ObjectNames(Engine::SpriteRenderer::allEnabled()); }},
        {"the main light", [](Engine::GameObject& object) { object.AddComponent<Engine::Light>(); },
         [] { return ObjectName(Engine::Light::main()); }},
        {"the live virtual camera", [](Engine::GameObject& object) { object.AddComponent<Engine::VirtualCamera>(); },
         [] { return ObjectName(Engine::VirtualCamera::MostRecentLive()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.facade);
        Engine::Runtime outer;
        row.add(outer.CreateGameObject("Outer"));
        {
            Engine::Runtime inner;
            EXPECT_THAT(row.read(), ElementsAre());
            row.add(inner.CreateGameObject("Inner"));
            EXPECT_THAT(row.read(), ElementsAre("Inner"));
        }
        EXPECT_THAT(row.read(), ElementsAre("Outer"));
    }
}

}  // namespace
