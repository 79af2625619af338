#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Current.h"
#include "engine/base/Errors.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/FrameScheduler.h"
#include "engine/tasks/Task.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenRunner.h"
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

}  // namespace
