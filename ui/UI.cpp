/*
 * Keeps the press gate in one file-level record that the static functions and the component share
 * through State(), which resets it when the runtime's serial changes. A call that closes the gate
 * first makes sure the component exists, because its Update advances the frame count and passes
 * the result to the event system.
 */
#include "ui/UI.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace HalvernTools {
namespace {

struct GateState {
    std::uint64_t runtime = 0;
    Engine::Handle<UI> instance;
    int currFrame = 0;
    int minPressingFrame = 0;
    Engine::Handle<Engine::EventSystem> eventSystem;
    bool pressSwitch = true;
};

GateState gate;

// The gate of the running engine; a new runtime starts with a fresh, open gate.
GateState& State() {
    const Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    const std::uint64_t serial = runtime != nullptr ? runtime->serial() : 0;
    if (gate.runtime != serial) gate = GateState{serial, nullptr, 0, 0, nullptr, true};
    return gate;
}

}  // namespace

UI* UI::instance() { return State().instance.Get(); }
int UI::currFrame() { return State().currFrame; }
int UI::minPressingFrame() { return State().minPressingFrame; }

bool UI::pressEnabled() {
    const GateState& state = State();
    return state.currFrame >= state.minPressingFrame && state.pressSwitch;
}

void UI::SetPressEnabled(bool value) {
    // Returning early keeps a write that changes nothing from creating the gate object.
    if (value == State().pressSwitch) return;
    EnsureInited();
    State().pressSwitch = value;
}

void UI::DelayPressing(int frames) {
    EnsureInited();
    GateState& state = State();
    // At currFrame 10 a delay of 3 reopens the gate at 13. A later call replaces this limit, even
    // with an earlier one.
    state.minPressingFrame = state.currFrame + frames;
}

void UI::EnsureInited() {
    if (State().instance) return;
    Engine::GameObject::Create("UI").AddComponent<UI>();
}

void UI::Awake() { State().instance = this; }

void UI::Update() {
    GateState& state = State();
    // Counted before the gate is applied, so the event system gets this frame's answer.
    ++state.currFrame;
    if (!state.eventSystem) state.eventSystem = Engine::EventSystem::current();
    if (Engine::EventSystem* events = state.eventSystem.Get()) events->SetEnabled(pressEnabled());
}

}  // namespace HalvernTools
