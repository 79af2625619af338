/*
 * Checks the tween core: easing, loops, pausing, killing, links to objects, callback errors and
 * the frame in which a tween first advances. A test starts an EngineFixture, makes a tween whose
 * callbacks write into local variables, steps frames of chosen length and compares what was
 * recorded. The callbacks hold references to those locals, so the locals must outlive each frame
 * in which the tween can still run. TweenHandle is the test's grip on a tween: it sets options,
 * kills it and tells whether it is still active.
 */
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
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
#include "support/LogCapture.h"

namespace {

using Engine::Tween;
using Engine::TweenHandle;
using testing::ElementsAre;
using testing::ElementsAreArray;

// What one tween reported: every update value, and how often it completed.
struct Calls {
    // One entry per update call, so the size also tells in how many frames the tween advanced.
    std::vector<float> values;
    int completed = 0;
};

// An empty component, used as a link that can be destroyed apart from its game object.
class Marker final : public Engine::Component {};

// Makes a float tween that writes into calls, which is captured by reference. The returned handle
// lets a test chain SetEase, SetLoops or SetLink before the first frame.
TweenHandle Record(Calls& calls, float from, float to, float duration) {
    return Tween::Float(from, to, duration, [&calls](float value) { calls.values.push_back(value); })
        .OnComplete([&calls] { ++calls.completed; });
}

TEST(Tween, EasesOutQuadraticallyOverScaledTimeAndCompletesOnceOnTheEndValue) {
    struct Case {
        const char* name;
        // delta is the frame length before timeScale is applied: 0.125 at scale 2 advances the
        // tween by 0.25 s.
        float from, to, duration, delta, timeScale;
        std::vector<float> expected;
    };
    // The expected values follow 1 - (1 - t)^2. At t = 0.25 that is 0.4375, so 10 to 2 gives 10 -
    // 8 * 0.4375 = 6.5. For 0.75 s in steps of 0.5 s, t is first 2/3, giving 4 * 8/9 = 3.5555556,
    // then capped at 1. A zero duration still waits for a frame and reports just the end value.
    const Case cases[] = {
        {"0 to 1 in quarters", 0.0f, 1.0f, 1.0f, 0.25f, 1.0f, {0.4375f, 0.75f, 0.9375f, 1.0f}},
        {"downwards", 10.0f, 2.0f, 0.5f, 0.125f, 1.0f, {6.5f, 4.0f, 2.5f, 2.0f}},
        {"time scale 2 halves the frames", 0.0f, 1.0f, 1.0f, 0.125f, 2.0f, {0.4375f, 0.75f, 0.9375f, 1.0f}},
        {"a frame past the end lands on the end", 0.0f, 4.0f, 0.75f, 0.5f, 1.0f, {3.5555556f, 4.0f}},
        {"zero duration", 3.0f, 5.0f, 0.0f, 0.25f, 1.0f, {5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        engine.runtime().time().timeScale = c.timeScale;
        Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
        Calls calls;
        const TweenHandle tween = Record(calls, c.from, c.to, c.duration);
        EXPECT_TRUE(tween.IsActive());
        for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
            // Checked before each step, so completion can come no earlier than the frame of the
            // last expected value.
            EXPECT_EQ(calls.completed, 0);
            engine.StepFrame(c.delta);
        }
        // Extra frames must add neither an update nor a second completion.
        engine.StepFrames(3, c.delta);
        ASSERT_EQ(calls.values.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(calls.values[i], c.expected[i]) << "update " << i;
        // Exact, unlike the comparison above: the last update has to deliver the end value itself,
        // not a rounded neighbour.
        EXPECT_EQ(calls.values.back(), c.to);
        EXPECT_EQ(calls.completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(Tween, EasesAndLoopsShapeEveryPass) {
    using Engine::Ease;
    using Engine::LoopType;
    struct Case {
        const char* name;
        Ease ease;
        // -1 repeats without end, and 0 behaves like 1.
        int loops;
        LoopType type;
        // In the cases that complete, one more than the number of expected values, so an update
        // after the end would show up.
        int frames;   // of 0.25 s, for a tween from 1 to 3 over 1 s
        std::vector<float> expected;
        int completed;
    };
    // The loop types differ at the fourth frame, where a pass ends and the next begins: Restart
    // already reports the start, 1, while Yoyo and Incremental report 3. Incremental then begins
    // its second pass at 3 and adds 2 * 0.25 per frame: 3.5, 4 and so on. On its very last frame
    // Restart does report 3. The out-flash values match 1 + 2 * sin(t * 90 degrees), for example 1
    // + 2 * 0.3826834 at t = 0.25.
    const Case cases[] = {
        {"linear", Ease::Linear, 1, LoopType::Restart, 5, {1.5f, 2.0f, 2.5f, 3.0f}, 1},
        {"out-flash is quick at first",
         Ease::OutFlash,
         1,
         LoopType::Restart,
         5,
         {1.7653669f, 2.4142137f, 2.8477590f, 3.0f},
         1},
        {"restart", Ease::Linear, 2, LoopType::Restart, 9, {1.5f, 2.0f, 2.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, 1},
        {"yoyo comes back", Ease::Linear, 2, LoopType::Yoyo, 9, {1.5f, 2.0f, 2.5f, 3.0f, 2.5f, 2.0f, 1.5f, 1.0f}, 1},
        {"incremental goes on",
         Ease::Linear,
         2,
         LoopType::Incremental,
         9,
         {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f},
         1},
        {"endless never completes",
         Ease::Linear,
         -1,
         LoopType::Incremental,
         12,
         {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f, 7.0f},
         0},
        {"no loops is one pass", Ease::Linear, 0, LoopType::Yoyo, 5, {1.5f, 2.0f, 2.5f, 3.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Calls calls;
        const TweenHandle tween = Record(calls, 1.0f, 3.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
        engine.StepFrames(c.frames, 0.25f);
        ASSERT_EQ(calls.values.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(calls.values[i], c.expected[i]) << "update " << i;
        EXPECT_EQ(calls.completed, c.completed);
        EXPECT_EQ(tween.IsActive(), c.completed == 0);
    }
}

TEST(Tween, ALoopingTweenCarriesTheTimePastAPassIntoTheNext) {
    TestSupport::EngineFixture engine;
    Calls calls;
    Record(calls, 0.0f, 10.0f, 0.125f).SetEase(Engine::Ease::Linear).SetLoops(3, Engine::LoopType::Incremental);
    // 0.09375 / 0.125 is three quarters of a pass, so 7.5.
    engine.StepFrame(0.09375f);
    engine.StepFrame(0.1875f);   // ends the first pass, runs the whole second and a quarter of the third
    // 0.59375 s in total would be 4.75 passes; the tween stops at the end of its third, 3 * 10 =
    // 30. A frame reports one value however many passes it crosses.
    engine.StepFrame(0.3125f);
    EXPECT_THAT(calls.values, ElementsAre(7.5f, 22.5f, 30.0f));
    EXPECT_EQ(calls.completed, 1);
}

TEST(Tween, StandsStillWhilePausedAndGoesOnAfterwards) {
    TestSupport::EngineFixture engine;
    Calls calls;
    const TweenHandle tween = Record(calls, 0.0f, 1.0f, 1.0f);
    engine.StepFrame(0.25f);
    engine.runtime().time().timeScale = 0.0f;
    // At time scale 0 the update callback is not called at all, rather than called again with the
    // same value.
    engine.StepFrames(5, 0.25f);
    EXPECT_THAT(calls.values, ElementsAre(0.4375f));
    EXPECT_TRUE(tween.IsActive());
    engine.runtime().time().timeScale = 1.0f;
    // Goes on from 0.25 s to 0.5 s, where the ease gives 0.75; the paused frames count for
    // nothing.
    engine.StepFrame(0.25f);
    EXPECT_THAT(calls.values, ElementsAre(0.4375f, 0.75f));
}

TEST(Tween, KillStopsWithoutCompleting) {
    struct Case {
        const char* name;
        int killAtUpdate;   // 0: before the first frame, -1: after it completed
        std::size_t expectedUpdates;
        int expectedCompleted;
    };
    // Four frames of 0.25 s finish the tween, so update 4 is the one on the end value. Killing
    // there still prevents the completion, as that comes after the update.
    const Case cases[] = {
        {"before its first frame", 0, 0, 0},
        {"from inside its own update", 2, 2, 0},
        {"from inside its last update", 4, 4, 0},
        {"after it completed", -1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Calls calls;
        // Declared before the tween is made because the update lambda captures it by reference.
        // The lambda first runs in a later frame, when the assignment below has filled it in.
        TweenHandle tween;
        tween = Tween::Float(0.0f, 1.0f, 1.0f, [&](float value) {
                    calls.values.push_back(value);
                    // The value has already been stored, so a size of 2 means the second update.
                    // The settings 0 and -1 can never match here; they are handled outside the
                    // callback.
                    if (static_cast<int>(calls.values.size()) == c.killAtUpdate) tween.Kill();
                }).OnComplete([&calls] { ++calls.completed; });
        if (c.killAtUpdate == 0) tween.Kill();
        // A kill takes effect at once, without waiting for a frame.
        EXPECT_EQ(tween.IsActive(), c.killAtUpdate != 0);
        engine.StepFrames(6, 0.25f);
        // Killing a finished tween must change nothing: its one completion stays counted.
        if (c.killAtUpdate < 0) tween.Kill();
        engine.StepFrames(2, 0.25f);
        EXPECT_EQ(calls.values.size(), c.expectedUpdates);
        EXPECT_EQ(calls.completed, c.expectedCompleted);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(Tween, LinkedTweenDiesWithoutCallbacksOnceItsObjectIsDestroyed) {
    struct Case {
        const char* name;
        bool linkComponent;      // false: the game object
        bool destroyComponent;   // false: the game object
    };
    // The last case shows that destroying an object also ends tweens linked to one of its
    // components.
    const Case cases[] = {
        {"linked to the object, the object destroyed", false, false},
        {"linked to a component, the component destroyed", true, true},
        {"linked to a component, its object destroyed", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        Engine::GameObject& object = Engine::GameObject::Create("target");
        Marker& marker = object.AddComponent<Marker>();
        // The cast gives both branches a common type; a Marker pointer and a GameObject pointer
        // have none that the conditional operator would find.
        Engine::Object* link = c.linkComponent ? static_cast<Engine::Object*>(&marker) : &object;
        Calls calls;
        const TweenHandle tween = Record(calls, 0.0f, 1.0f, 1.0f).SetLink(link);
        engine.StepFrame(0.25f);
        engine.runtime().Destroy(c.destroyComponent ? static_cast<Engine::Object*>(&marker) : &object);
        engine.StepFrame(0.25f);   // the destroy happens at the end of this frame, after the tween ran
        EXPECT_EQ(calls.values.size(), 2u);
        // Enough frames for the tween to have finished, had it outlived its link.
        engine.StepFrames(4, 0.25f);
        EXPECT_EQ(calls.values.size(), 2u);
        EXPECT_EQ(calls.completed, 0);
        EXPECT_FALSE(tween.IsActive());
    }
}

// A tween's update destroys its link at once on the frame it reaches its end: the completion,
// which would reach the dead object, does not run. Fault caught: the completion ran after an
// update that had destroyed what the tween is linked to.
TEST(Tween, AnUpdateThatDestroysItsLinkEndsTheTweenWithoutItsCompletion) {
    for (const bool linkComponent : {false, true}) {
        SCOPED_TRACE(linkComponent ? "linked to a component" : "linked to the object");
        TestSupport::EngineFixture engine;
        Engine::GameObject& object = Engine::GameObject::Create("target");
        Marker& marker = object.AddComponent<Marker>();
        Engine::Object* link = linkComponent ? static_cast<Engine::Object*>(&marker) : &object;
        Calls calls;
        // Lasts a single 0.25 s frame, so its first update is also its last. That matters for the
        // lambda, which keeps link as a plain pointer: a second update would pass on an object
        // already destroyed.
        const TweenHandle tween = Tween::Float(0.0f, 1.0f, 0.25f, [&calls, link](float value) {
                                      calls.values.push_back(value);
                                      Engine::Runtime::Current().DestroyImmediate(link);
                                  }).OnComplete([&calls] {
                                        ++calls.completed;
                                    }).SetLink(link);
        engine.StepFrame(0.25f);
        EXPECT_THAT(calls.values, ElementsAre(1.0f));
        EXPECT_EQ(calls.completed, 0);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(Tween, LinkToNothingKillsAtTheNextFrame) {
    TestSupport::EngineFixture engine;
    Engine::GameObject& object = Engine::GameObject::Create("target");
    // Taken while the object is alive. The handle can still be passed on after the destruction,
    // where a plain pointer would dangle.
    const Engine::Handle<Engine::Object> gone(&object);
    engine.runtime().DestroyImmediate(&object);
    struct Case {
        const char* name;
        Engine::Handle<Engine::Object> link;
    };
    const Case cases[] = {{"a null link", nullptr}, {"an object already gone", gone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        // A null link is not the same as no link: the tweens in the tests above that never call
        // SetLink run to their end.
        const TweenHandle tween = Record(calls, 0.0f, 1.0f, 0.5f).SetLink(c.link);
        // SetLink itself does not end the tween; the check comes with the next frame, before any
        // update is reported.
        EXPECT_TRUE(tween.IsActive());
        engine.StepFrames(3, 0.25f);
        EXPECT_TRUE(calls.values.empty());
        EXPECT_EQ(calls.completed, 0);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(Tween, DestroyedLinkIsCheckedEvenWhilePaused) {
    TestSupport::EngineFixture engine;
    Engine::GameObject& object = Engine::GameObject::Create("target");
    Calls calls;
    const TweenHandle tween = Record(calls, 0.0f, 1.0f, 0.5f).SetLink(&object);
    engine.runtime().time().timeScale = 0.0f;
    engine.runtime().DestroyImmediate(&object);
    // Game time does not move in this frame, yet the tween has to notice that its link is gone.
    engine.StepFrame(0.25f);
    EXPECT_FALSE(tween.IsActive());
    engine.runtime().time().timeScale = 1.0f;
    // With time running again, a tween that had merely been held back would now report values.
    engine.StepFrames(3, 0.25f);
    EXPECT_TRUE(calls.values.empty());
}

// Makes a tween in its frame step of one chosen frame.
class MakesInUpdate final : public Engine::Component {
public:
    // Empty until the test sets it after AddComponent. Update tests for that, because calling an
    // empty std::function throws.
    std::function<void()> make;
    std::int64_t inFrame = 0;
    void Update() override {
        if (make && Engine::Time::frameCount() == inFrame) make();
    }
};

TEST(Tween, FirstAdvancesInTheFrameAfterTheOneItWasMadeIn) {
    enum class Where { BeforeTheFirstFrame, EarlyPhaseOfFrame2, FrameStepOfFrame2, LatePhaseOfFrame2, AfterFrame2 };
    struct Case {
        const char* name;
        Where where;
        int expectedFirstFrame;
    };
    // A tween made anywhere in frame 2 first advances in frame 3, whichever phase made it. One
    // made between frames has no frame to sit out: before frame 1 it starts in 1, after frame 2 in
    // 3.
    const Case cases[] = {
        {"before the first frame", Where::BeforeTheFirstFrame, 1},
        {"in the early (UI) phase of frame 2", Where::EarlyPhaseOfFrame2, 3},
        {"in a frame step of frame 2", Where::FrameStepOfFrame2, 3},
        {"in the late phase of frame 2", Where::LatePhaseOfFrame2, 3},
        {"between frames 2 and 3", Where::AfterFrame2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine;
        std::vector<int> frames;
        bool made = false;
        // The first tween of this runtime, so nothing is set up for tweens before it is made.
        const auto make = [&] {
            // Keeps it to one tween per case, so frames holds the record of a single tween.
            if (made) return;
            made = true;
            Tween::Float(0.0f, 1.0f, 1.0f, [&frames](float) { frames.push_back(Engine::Time::frameCount()); });
        };
        // A system added to a phase runs in each frame, so this picks out frame 2. It holds make
        // by reference, which therefore has to live until the stepping is done.
        const auto inFrame2 = [&] {
            if (Engine::Time::frameCount() == 2) make();
        };
        switch (c.where) {
            case Where::BeforeTheFirstFrame: make(); break;
            case Where::EarlyPhaseOfFrame2: engine.runtime().AddSystem(Engine::FramePhase::Early, inFrame2); break;
            case Where::FrameStepOfFrame2: {
                auto& maker = Engine::GameObject::Create("maker").AddComponent<MakesInUpdate>();
                maker.make = make;
                maker.inFrame = 2;
                break;
            }
            case Where::LatePhaseOfFrame2: engine.runtime().AddSystem(Engine::FramePhase::Late, inFrame2); break;
            case Where::AfterFrame2: break;
        }
        engine.StepFrames(2, 0.25f);
        // The one case made here rather than from inside a frame.
        if (c.where == Where::AfterFrame2) make();
        // Guards the checks below: if a phase had not called its system, there would be no tween
        // to judge.
        ASSERT_TRUE(made);
        engine.StepFrames(2, 0.25f);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), c.expectedFirstFrame);
        // Once a frame from then on.
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1);
    }
}

TEST(Tween, TweenMadeInsideACallbackStartsNextFrame) {
    TestSupport::EngineFixture engine;
    Calls inner;
    std::vector<int> framesOfInner;
    bool made = false;
    const TweenHandle outer = Tween::Float(0.0f, 1.0f, 1.0f, [&](float) {
        // The outer tween updates each frame, but should make one inner tween, in frame 1.
        if (made) return;
        made = true;
        Tween::Float(0.0f, 1.0f, 0.5f, [&](float value) {
            inner.values.push_back(value);
            framesOfInner.push_back(Engine::Time::frameCount());
        }).OnComplete([&inner] { ++inner.completed; });
    });
    // The inner tween sits out frame 1, is halfway through its 0.5 s in frame 2, giving 0.75, and
    // ends in frame 3. The outer one has then run 0.75 s of its 1 s and is still active.
    engine.StepFrames(3, 0.25f);
    EXPECT_THAT(framesOfInner, ElementsAre(2, 3));
    EXPECT_THAT(inner.values, ElementsAre(0.75f, 1.0f));
    EXPECT_EQ(inner.completed, 1);
    EXPECT_TRUE(outer.IsActive());
}

TEST(Tween, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    TestSupport::EngineFixture engine;
    // Has to be in place before the frames run, as the errors are logged while they do.
    TestSupport::LogCapture log;
    int updates = 0;
    int completed = 0;
    const TweenHandle tween = Tween::Float(0.0f, 1.0f, 0.5f, [&](float) {
                                  ++updates;
                                  throw std::runtime_error("update went wrong");
                              }).OnComplete([&completed] {
        ++completed;
        // Not a std::exception, so there is no message to log and the text falls back to "unknown
        // exception".
        throw 7;
    });
    engine.StepFrames(3, 0.25f);
    // The first throw does not prevent the second update, nor the second throw the completion.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(log.Errors(), ElementsAre("update went wrong (in tween update)", "update went wrong (in tween update)",
                                          "unknown exception (in tween completion)"));
    EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, BelongsToTheRuntimeItWasMadeIn) {
    TestSupport::EngineFixture engine;
    Calls old;
    const TweenHandle tween = Record(old, 0.0f, 1.0f, 1.0f);
    engine.StepFrame(0.25f);
    // Replaces the runtime while the tween is a quarter done. It is dropped without completing,
    // and its old handle can still be asked whether it is active.
    engine.Relaunch();
    EXPECT_FALSE(tween.IsActive());
    Calls fresh;
    const TweenHandle next = Record(fresh, 0.0f, 1.0f, 0.5f);
    // Enough to finish the new tween, and to show that the old one gets no further updates in the
    // new runtime.
    engine.StepFrames(3, 0.25f);
    EXPECT_EQ(old.values.size(), 1u);
    EXPECT_EQ(old.completed, 0);
    EXPECT_THAT(fresh.values, ElementsAre(0.75f, 1.0f));
    EXPECT_FALSE(next.IsActive());
}

TEST(Tween, NeedsARunningEngine) {
    // There is no EngineFixture in this test on purpose: without a runtime to hold the tween,
    // making one throws.
    EXPECT_THROW(Tween::Float(0.0f, 1.0f, 1.0f, [](float) {}), Engine::EngineError);
    // A handle that was given no tween can be asked too, and is simply inactive.
    const TweenHandle none;
    EXPECT_FALSE(none.IsActive());
}

}  // namespace
