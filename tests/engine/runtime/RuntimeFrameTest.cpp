#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"

namespace {

using testing::Each;
using Seen = std::vector<const Engine::Runtime*>;

void Note(Seen& seen) { seen.push_back(Engine::Runtime::CurrentOrNull()); }

Engine::Task<> NoteEveryFrame(Seen& seen) {
    for (;;) {
        co_await Engine::NextFrame();
        Note(seen);
    }
}

// Notes the runtime current as a trigger is entered.
class TriggerNote final : public Engine::Component {
public:
    Seen* seen = nullptr;
    void OnTriggerEnter(Engine::Collider&) override { Note(*seen); }
};

// Each row gives an outer runtime something that its frame runs and that notes which runtime is
// current as it runs; an inner runtime is made, and the outer one steps two frames while the inner
// one is current. The outer runtime's work runs with the outer runtime current, all of it, and
// the inner one is current again afterwards. Faults caught: the frame of an outer runtime stepped
// under an inner one ran its systems, tweens, routines and physics with the inner one current, so
// that a routine waiting again waited in the inner runtime's scheduler and never came back.
TEST(RuntimeFrame, AnOuterRuntimesFrameRunsWithItCurrent) {
    struct Row {
        const char* name;
        std::function<void(Engine::Runtime& outer, Seen& seen)> setup;
        std::size_t notes;
    };
    const Row rows[] = {
        {"an early system",
         [](Engine::Runtime& outer, Seen& seen) {
             outer.AddSystem(Engine::FramePhase::Early, [&seen] { Note(seen); });
         },
         2},
        {"a late system",
         [](Engine::Runtime& outer, Seen& seen) { outer.AddSystem(Engine::FramePhase::Late, [&seen] { Note(seen); }); },
         2},
        {"a tween",
         [](Engine::Runtime&, Seen& seen) { Engine::Tween::Float(0.0f, 1.0f, 10.0f, [&seen](float) { Note(seen); }); },
         2},
        {"a routine waiting for the next frame, again and again",
         [](Engine::Runtime&, Seen& seen) { Engine::StartDetached(NoteEveryFrame(seen)); }, 2},
        {"a trigger entered in the physics step",
         [](Engine::Runtime& outer, Seen& seen) {
             Engine::GameObject& gate = outer.CreateGameObject("Gate");
             gate.AddComponent<Engine::SphereCollider>().isTrigger = true;
             gate.AddComponent<TriggerNote>().seen = &seen;
             Engine::GameObject& ball = outer.CreateGameObject("Ball");
             ball.AddComponent<Engine::SphereCollider>();
             ball.AddComponent<Engine::Rigidbody>().isKinematic = true;
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Seen seen;
        Engine::Runtime outer;
        row.setup(outer, seen);
        {
            Engine::Runtime inner;
            outer.StepFrame(0.02f);
            outer.StepFrame(0.02f);
            EXPECT_EQ(Engine::Runtime::CurrentOrNull(), &inner);
        }
        EXPECT_EQ(seen.size(), row.notes);
        EXPECT_THAT(seen, Each(&outer));
    }
}

// Writes the typed text its object receives while selected; typed text arrives a character at a
// time, so the text reads as one string.
class TypedNote final : public Engine::Component, public Engine::ITypedInputHandler {
public:
    std::string text;
    void OnTypedInput(const Engine::TypedInput& entry) override { text += entry.text; }
};

// An outer and an inner runtime each have an event system with a selected object that takes typed
// text, and text typed for the coming frame; the inner one steps, then the outer one while the
// inner one is current. Each event system hands on its own runtime's text, once. Fault caught: the
// outer runtime's UI pass ran the inner runtime's event system on the inner runtime's input, so
// the inner field got its text twice and the outer one got nothing.
TEST(RuntimeFrame, AnOuterRuntimesUiPassTakesItsOwnInput) {
    const auto makeField = [](Engine::Runtime& runtime) -> TypedNote& {
        Engine::EventSystem& events = runtime.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::GameObject& field = runtime.CreateGameObject("Field");
        TypedNote& note = field.AddComponent<TypedNote>();
        events.SetSelectedGameObject(&field);
        return note;
    };
    Engine::Runtime outer;
    TypedNote& outerField = makeField(outer);
    outer.input().QueueText("outer");
    Engine::Runtime inner;
    TypedNote& innerField = makeField(inner);
    inner.input().QueueText("inner");
    inner.StepFrame(0.02f);
    outer.StepFrame(0.02f);
    EXPECT_EQ(innerField.text, "inner");
    EXPECT_EQ(outerField.text, "outer");
}

}  // namespace
