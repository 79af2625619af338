/*
 * Shows the page's text in two parts and writes typed simulation values into the shared
 * DebugPerformanceSettings. The state part is rebuilt on events: the page being enabled, a value
 * being applied, a calibration ending. The frame part is rebuilt in every Update that has a label
 * to write to. An accepted value goes through UpdateState, which first lets the manager bring the
 * simulated instances in line and only then reads the settings, so the text shows them after
 * capping.
 */
#include "debug/PerformanceBudgetDebugView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "debug/DebugPerformanceSettings.h"
#include "debug/PerformanceBudgetManager.h"
#include "debug/PerformanceTemplate.h"
#include "debug/detail/NumberText.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "foundation/UtilsFormat.h"

namespace HalvernTools::DebugTools {
namespace {

std::string Upper(std::string text) {
    // The cast to unsigned char keeps toupper defined for bytes above 127, which a signed char
    // would pass as negative numbers.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void PerformanceDebugView::OnDebugPanelAwake() { PerformanceBudgetManager::EnsureExists(); }

void PerformanceBudgetDebugView::OnEnable() {
    // Only the first enabling can start a calibration from here; if that one fails, enabling the
    // page again does not start another.
    if (!shownBefore) {
        shownBefore = true;
        if (!DebugPerformanceLocalSettings::instance().CPUSpeedKnown()) {
            // Counted a share of every frame by the manager; the state shows the speed once known.
            PerformanceBudgetManager::instance().StartCPUCalibration();
            waitingForSpeed = true;
        }
    }
    // Comes after the start of the calibration, so that the first text already reads as
    // calibrating.
    UpdateState();
}

std::string PerformanceBudgetDebugView::StateText() {
    const DebugPerformanceSettings& settings = DebugPerformanceSettings::instance();
    std::string text = "template shown/budget (simulated)\n";
    for (const auto& [name, count] : PerformanceTemplate::shownCounts()) {
        const TemplateSettings entry = settings.GetTemplateSettings(name);
        text += name + " " + std::to_string(count) + "/" + std::to_string(entry.budgetCount) + " (" +
                std::to_string(entry.simulatedCount) + ")\n";
    }
    const PerformanceBudgetManager* manager = PerformanceBudgetManager::existing();
    if (manager != nullptr && manager->calibrating()) {
        text += "CPU speed = calibrating";
    } else {
        text += "CPU speed = " + Utils::ToStringWithSuffixes(DebugPerformanceLocalSettings::instance().CPUSpeed()) +
                " items/sec";
    }
    return text;
}

std::string PerformanceBudgetDebugView::FrameText() const {
    const ShowFPS* counter = fps.Get();
    const int rate = counter != nullptr ? counter->fps : 0;
    const float frameMS = GetFrameMS();
    // At 60 frames a second the frame takes 16.67 ms and shows as "17ms".
    const std::string dt = frameMS > 0.0f ? std::to_string(Engine::Mathf::RoundToInt(frameMS)) + "ms" : "N/A";
    // NaN stands for an unknown speed. It is tested before the cast below, because converting NaN
    // to an integer is undefined.
    const float spent = PerformanceBudgetManager::GetCPUItemsSpent();
    const DebugPerformanceSettings& settings = DebugPerformanceSettings::instance();
    return "fps = " + std::to_string(rate) + ", dt = " + dt + "\nCPU " +
           (std::isnan(spent) ? std::string("N/A") : std::to_string(static_cast<long long>(spent))) + "/" +
           std::to_string(settings.CPUPerformanceBudget) + " (" +
           std::to_string(settings.CPUPerformanceSimulatedSpending) + ")";
}

float PerformanceBudgetDebugView::GetFrameMS() const {
    const ShowFPS* counter = fps.Get();
    // Written as a negated comparison so that a NaN rate also gives 0 instead of reaching the
    // division.
    if (counter == nullptr || !(counter->fpsFloat > 0.0f)) return 0.0f;
    return 1000.0f / counter->fpsFloat;
}

void PerformanceBudgetDebugView::Update() {
    if (waitingForSpeed) {
        const PerformanceBudgetManager* manager = PerformanceBudgetManager::existing();
        // True once the calibration has ended, whether it found a speed or failed, so the state
        // text is rebuilt once and does not keep saying "calibrating".
        if (manager == nullptr || !manager->calibrating()) {
            waitingForSpeed = false;
            shownStateString = StateText();
        }
    }
    Engine::Label* shown = stateLabel.Get();
    if (shown == nullptr) return;
    label.clear();
    label += shownStateString;
    label += '\n';
    label += FrameText();
    // The label is written only when the text differs, so an unchanged frame leaves the widget
    // alone.
    if (shown->text != label) shown->text = label;
}

void PerformanceBudgetDebugView::UpdateState() {
    PerformanceBudgetManager::instance().UpdateSimulatedTemplates();
    shownStateString = StateText();
}

void PerformanceBudgetDebugView::OnApplySimulatedCountPressed() {
    const Engine::InputField* countInput = templateSimulatedCountInput.Get();
    const Engine::InputField* nameInput = templateNameInput.Get();
    if (countInput == nullptr || nameInput == nullptr) return;
    std::int64_t count = 0;
    if (!detail::ParseWhole(countInput->text(), count)) {
        Engine::Log::Error("Performance page: \"%s\" is not a whole number; nothing changes",
                           countInput->text().c_str());
        return;
    }
    DebugPerformanceSettings& settings = DebugPerformanceSettings::instance();
    const std::string& name = nameInput->text();
    // "cpu" and "Cpu" both land here, while template names below must match exactly, case
    // included. A template called "CPU" could therefore not be reached from this input.
    if (Upper(name) == "CPU") {
        settings.CPUPerformanceSimulatedSpending = DebugPerformanceSettings::CappedSpending(count);
    } else {
        auto entry =
            std::find_if(settings.templatesBudget.begin(), settings.templatesBudget.end(),
                         [&name](const PerformanceTemplateBudget& budget) { return budget.templateName == name; });
        if (entry == settings.templatesBudget.end()) {
            Engine::Log::Error("Performance page: template %s does not exist", name.c_str());
            return;
        }
        entry->simulatedCount = DebugPerformanceSettings::CappedCount(count, name);
    }
    UpdateState();
}

void PerformanceBudgetDebugView::OnSimulateAllBudgetTemplates() {
    DebugPerformanceSettings& settings = DebugPerformanceSettings::instance();
    // Template counts are copied uncapped here and lowered by UpdateSimulatedTemplates through
    // UpdateState; the CPU spending is capped on the next line.
    for (PerformanceTemplateBudget& entry : settings.templatesBudget) entry.simulatedCount = entry.budgetCount;
    settings.CPUPerformanceSimulatedSpending = DebugPerformanceSettings::CappedSpending(settings.CPUPerformanceBudget);
    UpdateState();
}

void PerformanceBudgetDebugView::OnApplySimulatedTemplatesDist() {
    const Engine::InputField* input = templateSimulatedDistanceInput.Get();
    if (input == nullptr) return;
    float distance = 0.0f;
    if (!detail::ParseNumber(input->text(), distance)) {
        Engine::Log::Error("Performance page: \"%s\" is not a number; nothing changes", input->text().c_str());
        return;
    }
    DebugPerformanceSettings::instance().templatesSimulationDist = distance;
    // Also moves instances that already exist, since UpdateSimulatedTemplates gives them new
    // positions each time it places a template's list.
    UpdateState();
}

}  // namespace HalvernTools::DebugTools
