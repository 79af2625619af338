#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Current.h"
#include "engine/base/Errors.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/ObjectStore.h"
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
#include "support/TempDir.h"

namespace {

using Readings = std::vector<std::string>;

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

}  // namespace
