/*
 * Slows every frame by a sleep and offers a small view to set its length. The length is static:
 * SetSleepMS caps and stores it and creates the DebugSleeps object when first needed, and that
 * object's Update reads it each frame. The view parses its input, passes the number on and then
 * shows what was stored.
 */
#include "debug/DebugSleeps.h"

#include <chrono>
#include <string>
#include <thread>

#include "debug/detail/NumberText.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace HalvernTools::DebugTools {

void DebugSleeps::SetSleepMS(int value) {
    if (value > maxSleepMS) {
        Engine::Log::Warning("DebugSleeps: %d ms a frame is longer than the %d ms allowed; sleeping %d ms", value,
                             maxSleepMS, maxSleepMS);
        value = maxSleepMS;
    }
    _sleepMS = value;
    // The value is stored before this return, so 0 ends the sleep from the next Update on, while
    // the object stays for later values.
    if (_sleepMS <= 0 || instance() != nullptr) return;
    // Made once and kept across scene loads: the sleep lasts for the run.
    Engine::GameObject& sleeper = Engine::GameObject::Create("DebugSleeps");
    Engine::Runtime::Current().DontDestroyOnLoad(sleeper);
    sleeper.AddComponent<DebugSleeps>();
}

void DebugSleeps::Update() {
    if (_sleepMS > 0) std::this_thread::sleep_for(std::chrono::milliseconds(_sleepMS));
}

void DebugSleepsView::Awake() {
    UpdateView();
    if (Engine::Button* button = set.Get()) {
        setClicked = button->onClick.Connect(this, &DebugSleepsView::OnSetPressed);
    }
}

void DebugSleepsView::OnSetPressed() {
    const Engine::InputField* field = input.Get();
    if (field == nullptr) return;
    int sleep = 0;
    if (!detail::ParseWhole(field->text(), sleep)) return;
    Engine::Log::Info("change sleep from %d to %d", DebugSleeps::sleepMS(), sleep);
    DebugSleeps::SetSleepMS(sleep);
    // Reads the stored value back: after an input of 15000 the label says "sleep = 10000".
    UpdateView();
}

void DebugSleepsView::UpdateView() {
    if (Engine::Label* label = curr.Get()) label->text = "sleep = " + std::to_string(DebugSleeps::sleepMS());
}

}  // namespace HalvernTools::DebugTools
