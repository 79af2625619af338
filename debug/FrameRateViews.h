#pragma once

// Frame pacing tools of the developer panel:
//   TargetFrameRateDebugView: the frame-rate page; it makes sure the performance budget manager
//     runs once the panel builds its tabs.
//   TargetFrameRateView: shows "TgtFrameRate = <n>" and sets the application's target frame rate
//     from its input (a text that is not a whole number does nothing).
//   TargetFrameRateEditorDebug: inside the editor only, applies targetFrameRate at start.
//   VSyncView: a dropdown of "Don't VSync" and "VSync 1" to "VSync 4" that sets the vertical-sync
//     count.

#include <string>

#include "debug/DebugPanelItemView.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace HalvernTools::DebugTools {

class TargetFrameRateDebugView final : public HVNModuleDebugPanel {
public:
    [[nodiscard]] std::string tab() const override { return CommonTab; }
    [[nodiscard]] std::string module() const override { return "EDITOR_TOOLS"; }
    void OnDebugPanelAwake() override;
};

class TargetFrameRateView final : public Engine::Component {
public:
    Engine::Handle<Engine::Label> curr;
    Engine::Handle<Engine::InputField> input;
    Engine::Handle<Engine::Button> set;

    void Awake() override;
    void OnEnable() override { UpdateView(); }
    void OnSetPressed();

private:
    void UpdateView();
    Engine::Connection setClicked;
};

enum class HowToChangeFPS { ApplicationTargetFrameRate = 0, Sleep = 1 };

class TargetFrameRateEditorDebug final : public Engine::Component {
public:
    static constexpr int inc = 1;

    HowToChangeFPS how = HowToChangeFPS::ApplicationTargetFrameRate;
    int targetFrameRate = 30;
    int waitingCount = 0;

    void Start() override;
    void UpdateSleep() {}
};

class VSyncView final : public Engine::Component {
public:
    Engine::Handle<Engine::Dropdown> view;

    void Awake() override;
    void OnSelected(int option);

private:
    Engine::Connection selected;
};

}  // namespace HalvernTools::DebugTools
