#pragma once

// Base of every page of the developer panel. A page says where it goes (a tab name and a module
// name shown as its header; no module name makes it fill its tab) and how it sorts: game pages 0,
// the framework's pages -0.5, the toolkit's module pages -1. It binds its toggles and text inputs
// to getter and setter callbacks: every change of a control goes to its setter at once, and every
// enabling of the page refreshes the controls from their getters.
//
// Number inputs parse the whole text as a number in the device's (here the "C") number format;
// a text that is not one yet (empty, a lone sign, "12a") sets nothing and is logged as an error.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class DebugPanelSettings;

// Where a page goes: its tab's name and its module's name (empty for a whole-tab page).
using DebugPanelPlace = std::pair<std::string, std::string>;

class DebugPanelItemView : public Engine::Component {
public:
    struct ToggleSetup {
        Engine::Handle<Engine::Toggle> toggle;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    struct TextFieldSetup {
        Engine::Handle<Engine::InputField> input;
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };

    std::vector<ToggleSetup> toggles;
    std::vector<TextFieldSetup> inputs;

    [[nodiscard]] static DebugPanelSettings& settings();

    [[nodiscard]] virtual DebugPanelPlace whereToShow() const = 0;
    [[nodiscard]] virtual bool wholeTab() const { return whereToShow().second.empty(); }
    [[nodiscard]] virtual float sortPriority() const { return 0.0f; }
    // Never read by the panel.
    [[nodiscard]] virtual bool showInDebugPanel() const { return true; }
    // Called by the panel on the page template while it builds its tabs, before any page exists.
    virtual void OnDebugPanelAwake() {}
    virtual void UpdatePlaying() {}
    // Refreshes the bound toggles, then the bound inputs; overrides call the base.
    virtual void OnEnablePlaying();
    virtual void AwakePlaying() {}

    void Update() override { UpdatePlaying(); }
    void OnEnable() override { OnEnablePlaying(); }
    void Awake() override { AwakePlaying(); }

    void AddToggle(Engine::Toggle& toggle, std::function<bool()> get, std::function<void(bool)> set);
    void AddInput(Engine::InputField& input, std::function<std::string()> get,
                  std::function<void(const std::string&)> set);
    void AddNumberInput(Engine::InputField& input, std::function<int()> get, std::function<void(int)> set);
    void AddNumberInput(Engine::InputField& input, std::function<float()> get, std::function<void(float)> set);
    // Binds toggle i to the i-th value of the registered enumeration T, values in ascending order.
    template <class T>
    void AddEnumToggles(std::function<T()> get, std::function<void(T)> set,
                        const std::vector<Engine::Handle<Engine::Toggle>>& enumToggles);

    void UpdateTogglesView();
    void UpdateInputsView();
    // Editor hooks; nothing at run time.
    void UpdateAddToSettings() {}
    void UpdateAddToSettings(const DebugPanelItemView& /*templateView*/) {}

private:
    void BindEnumToggles(const std::vector<std::int64_t>& values, std::function<std::int64_t()> get,
                         std::function<void(std::int64_t)> set,
                         const std::vector<Engine::Handle<Engine::Toggle>>& enumToggles);
};

// A toolkit module's page. Its placement is (tab, module); it is meant for builds with the
// module's define on.
class HVNModuleDebugPanel : public DebugPanelItemView {
public:
    static constexpr const char* CommonTab = "common";

    [[nodiscard]] DebugPanelPlace whereToShow() const override { return {tab(), module()}; }
    [[nodiscard]] float sortPriority() const override { return -1.0f; }
    [[nodiscard]] bool showInDebugPanel() const override;

    [[nodiscard]] virtual std::string module() const = 0;
    [[nodiscard]] virtual std::string tab() const = 0;
};

// A page of the entity-component game framework.
class ECSModuleDebugPanel : public HVNModuleDebugPanel {
public:
    [[nodiscard]] float sortPriority() const override { return -0.5f; }
};

template <class T>
void DebugPanelItemView::AddEnumToggles(std::function<T()> get, std::function<void(T)> set,
                                        const std::vector<Engine::Handle<Engine::Toggle>>& enumToggles) {
    std::vector<std::int64_t> values;
    for (const Engine::EnumValue& entry : Engine::TypeRegistry::Current().Get<T>().enumValues) {
        values.push_back(entry.value);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    BindEnumToggles(
        values, [get = std::move(get)] { return static_cast<std::int64_t>(get()); },
        [set = std::move(set)](std::int64_t value) { set(static_cast<T>(value)); }, enumToggles);
}

}  // namespace HalvernTools::DebugTools
