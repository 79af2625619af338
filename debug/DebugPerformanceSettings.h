#pragma once

// Settings of the performance tools: budgets of live instances per template name, the CPU budget
// per frame in CPU items (a device-independent unit: one fixed dummy workload), and the load
// simulation (extra instances in front of the camera, extra dummy work every frame). The checks
// run only in develop builds with performanceBudgetTracking on. The calibrated CPU speed lives in
// the local settings, which are not shared between developers. The simulation has caps, so that a
// mistyped count on the page or in the asset cannot stall the game for good or exhaust memory.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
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
    // The most dummy work a frame simulates: ten seconds of it on a slow phone (about 5000 items a
    // second), as long as the longest artificial sleep.
    static constexpr std::int64_t maxSimulatedSpending = 50000;
    // The most live copies of one template that are simulated.
    static constexpr int maxSimulatedCount = 100000;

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

    // A value as it is simulated: over its cap it is the cap, with a warning; below 0 it is 0.
    [[nodiscard]] static std::int64_t CappedSpending(std::int64_t items);
    [[nodiscard]] static int CappedCount(std::int64_t instances, const std::string& templateName);
    // The stored spending and an entry's stored count lowered to their caps, so that every view
    // shows what runs and the warning is written once; they return what is simulated.
    std::int64_t CapSimulatedSpending();
    int CapSimulatedCount(PerformanceTemplateBudget& entry);
};

class DebugPerformanceLocalSettings final : public SettingsScriptable<DebugPerformanceLocalSettings> {
public:
    [[nodiscard]] bool inRepository() const override { return false; }

    double cpuSpeed = -1.0;   // CPU items per second; -1: not calibrated

    [[nodiscard]] bool CPUSpeedKnown() const noexcept { return cpuSpeed > 0.0; }
    [[nodiscard]] double CPUSpeed() const noexcept { return cpuSpeed; }
};

}  // namespace HalvernTools::DebugTools
