#pragma once

// The Performance page of the developer panel (PerformanceDebugView, a whole tab) and its view:
// the live counts of budgeted templates against their budgets, the CPU speed, the frame rate and
// the CPU items spent per frame, and the load simulation controls. The name "CPU" (any case)
// in the template name input stands for the simulated CPU spending. Starts calibrating the CPU speed
// when it is first shown while the speed is unknown (the manager counts a share of each frame for
// about a second of counting, the speed line reading "CPU speed = calibrating" meanwhile; never
// while the game starts and builds the panel). Typed numbers that do not parse are logged and change nothing; counts
// over the simulation's caps are lowered to them with a warning.

#include <string>

#include "debug/DebugPanelItemView.h"
#include "debug/DebugScenePerformance.h"
#include "debug/ShowFPS.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace HalvernTools::DebugTools {

class PerformanceDebugView final : public HVNModuleDebugPanel {
public:
    [[nodiscard]] std::string tab() const override { return "Performance"; }
    [[nodiscard]] std::string module() const override { return "DEBUG_PERFORMANCE"; }
    [[nodiscard]] bool wholeTab() const override { return true; }
    void OnDebugPanelAwake() override;
};

class PerformanceBudgetDebugView final : public Engine::Component {
public:
    Engine::Handle<ShowFPS> fps;
    Engine::Handle<DebugComponentsPerformance> scripts;
    Engine::Handle<Engine::Label> stateLabel;
    Engine::Handle<Engine::InputField> templateNameInput;
    Engine::Handle<Engine::InputField> templateSimulatedCountInput;
    Engine::Handle<Engine::InputField> templateSimulatedDistanceInput;
    std::string shownStateString;

    // The state text: a header line, one line per counted template, the CPU speed.
    [[nodiscard]] static std::string StateText();
    // The two lines under it: the frame rate and the CPU items spent.
    [[nodiscard]] std::string FrameText() const;

    void OnEnable() override;
    void Update() override;

    void OnApplySimulatedCountPressed();
    void OnSimulateAllBudgetTemplates();
    void OnApplySimulatedTemplatesDist();
    // 1000 / the counter's rate; 0 when it has no rate yet.
    [[nodiscard]] float GetFrameMS() const;

private:
    void UpdateState();
    std::string label;
    bool shownBefore = false;
    bool waitingForSpeed = false;   // the state text still says the speed is being calibrated
};

}  // namespace HalvernTools::DebugTools
