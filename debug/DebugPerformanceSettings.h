#pragma once

// Settings of the performance tools: budgets of live instances per template name, the CPU budget
// per frame in CPU items (a device-independent unit: one fixed dummy workload), and the load
// simulation (extra instances in front of the camera, extra dummy work every frame). The checks
// run only in develop builds with performanceBudgetTracking on. The calibrated CPU speed lives in
// the local settings, which are not shared between developers.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools::DebugTools {

class PerformanceTemplate;

struct PerformanceTemplateBudget {
    std::string templateName;
    int budgetCount = 0;
    int simulatedCount = 0;
};

struct TemplateSettings {
    int budgetCount = 0;
    int simulatedCount = 0;
};

class DebugPerformanceSettings final : public SettingsScriptable<DebugPerformanceSettings> {
public:
    bool performanceBudgetTracking = false;
    std::vector<PerformanceTemplateBudget> templatesBudget;
    std::int64_t CPUPerformanceSimulatedSpending = 0;   // CPU items of dummy work every frame
    float templatesSimulationDisp = 0.1f;               // spread, as a fraction of the distance
    float templatesSimulationDist = 10.0f;              // in front of the camera
    std::vector<Engine::Handle<PerformanceTemplate>> performanceTemplatesForSimulation;
    std::int64_t CPUPerformanceBudget = 0;              // CPU items allowed per frame

    // The first entry named exactly name; (0, 0) when there is none.
    [[nodiscard]] TemplateSettings GetTemplateSettings(const std::string& name) const;
    [[nodiscard]] int GetBudget(const std::string& name) const { return GetTemplateSettings(name).budgetCount; }
};

class DebugPerformanceLocalSettings final : public SettingsScriptable<DebugPerformanceLocalSettings> {
public:
    [[nodiscard]] bool inRepository() const override { return false; }

    double cpuSpeed = -1.0;   // CPU items per second; -1: not calibrated

    [[nodiscard]] bool CPUSpeedKnown() const noexcept { return cpuSpeed > 0.0; }
    [[nodiscard]] double CPUSpeed() const noexcept { return cpuSpeed; }
};

}  // namespace HalvernTools::DebugTools
