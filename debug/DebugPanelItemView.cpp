/*
 * Ties the controls of a developer panel page to the callbacks behind them. Number inputs and
 * enumeration toggles are reduced to plain text and bool bindings, so AddToggle and AddInput are
 * where entries are recorded and listeners attached. A user's change runs from the control through
 * its listener to the setter. Enabling the page runs the other way, from the getters into the
 * controls, without notifying, so a refresh doesn't call the setters.
 */
#include "debug/DebugPanelItemView.h"

#include "debug/DebugPanelSettings.h"
#include "debug/detail/NumberText.h"
#include "engine/base/Log.h"
#include "foundation/DefinesSettings.h"

namespace HalvernTools::DebugTools {
using detail::FormatNumber;
using detail::ParseNumber;
using detail::ParseWhole;

DebugPanelSettings& DebugPanelItemView::settings() { return DebugPanelSettings::instance(); }

void DebugPanelItemView::OnEnablePlaying() {
    UpdateTogglesView();
    UpdateInputsView();
}

void DebugPanelItemView::AddToggle(Engine::Toggle& toggle, std::function<bool()> get, std::function<void(bool)> set) {
    // The setter is copied here, not moved, because the listener below still needs it. An empty
    // setter gets no listener, so the toggle only displays its value.
    toggles.push_back({&toggle, std::move(get), set});
    if (set) toggle.onValueChanged.AddListener([set](bool isOn) { set(isOn); });
}

void DebugPanelItemView::AddInput(Engine::InputField& input, std::function<std::string()> get,
                                  std::function<void(const std::string&)> set) {
    inputs.push_back({&input, std::move(get), set});
    if (set) input.onValueChanged.AddListener([set](const std::string& text) { set(text); });
}

void DebugPanelItemView::AddNumberInput(Engine::InputField& input, std::function<int()> get,
                                        std::function<void(int)> set) {
    // The wrapper is never empty even when the getter is, so a refresh of an input without a
    // getter clears its text instead of skipping it.
    AddInput(
        input, [get = std::move(get)] { return get ? std::to_string(get()) : std::string(); },
        [set = std::move(set)](const std::string& text) {
            int value = 0;
            if (!ParseWhole(text, value)) {
                Engine::Log::Error("Debug panel: \"%s\" is not a whole number; the value stays as it was",
                                   text.c_str());
                return;
            }
            if (set) set(value);
        });
}

void DebugPanelItemView::AddNumberInput(Engine::InputField& input, std::function<float()> get,
                                        std::function<void(float)> set) {
    AddInput(
        input, [get = std::move(get)] { return get ? FormatNumber(get()) : std::string(); },
        [set = std::move(set)](const std::string& text) {
            float value = 0.0f;
            if (!ParseNumber(text, value)) {
                Engine::Log::Error("Debug panel: \"%s\" is not a number; the value stays as it was", text.c_str());
                return;
            }
            if (set) set(value);
        });
}

void DebugPanelItemView::BindEnumToggles(const std::vector<std::int64_t>& values, std::function<std::int64_t()> get,
                                         std::function<void(std::int64_t)> set,
                                         const std::vector<Engine::Handle<Engine::Toggle>>& enumToggles) {
    // Checked before the first AddToggle, so a failed call leaves nothing bound. Surplus toggles
    // are accepted and stay unbound: with 3 values and 5 toggles, the last two are untouched.
    if (enumToggles.size() < values.size()) {
        throw Engine::EngineError("AddEnumToggles: " + std::to_string(values.size()) +
                                  " values need as many toggles, got " + std::to_string(enumToggles.size()));
    }
    // Captures copies because the listeners run after this call has returned. It marks from the
    // getter, not from the click: with values 0, 1, 2 and 1 current, switching on the third toggle
    // sets 2 and the marks become off, off, on.
    const auto remark = [values, get, enumToggles] {
        const std::int64_t current = get();
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (Engine::Toggle* toggle = enumToggles[j].Get()) toggle->SetIsOnWithoutNotify(current == values[j]);
        }
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int64_t value = values[i];
        AddToggle(
            *enumToggles[i], [get, value] { return get() == value; },
            [set, value, remark](bool isOn) {
                // Switching the current value's toggle off sets nothing; the re-marking turns it
                // back on.
                if (isOn) set(value);
                remark();
            });
    }
}

void DebugPanelItemView::UpdateTogglesView() {
    for (const ToggleSetup& setup : toggles) {
        Engine::Toggle* toggle = setup.toggle.Get();
        if (toggle != nullptr && setup.get) toggle->SetIsOnWithoutNotify(setup.get());
    }
}

void DebugPanelItemView::UpdateInputsView() {
    for (const TextFieldSetup& setup : inputs) {
        Engine::InputField* input = setup.input.Get();
        if (input != nullptr && setup.get) input->SetTextWithoutNotify(setup.get());
    }
}

bool HVNModuleDebugPanel::showInDebugPanel() const { return DefinesSettings::Exists(module()); }

}  // namespace HalvernTools::DebugTools
