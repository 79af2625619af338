/*
 * Looks up per-template budgets and holds the simulated load within its limits. The two Capped
 * functions clamp a number and warn when it is too high; the two CapSimulated methods apply them
 * to stored settings and return a value that is never negative.
 */
#include "debug/DebugPerformanceSettings.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace HalvernTools::DebugTools {

TemplateSettings DebugPerformanceSettings::GetTemplateSettings(const std::string& name) const {
    for (const PerformanceTemplateBudget& entry : templatesBudget) {
        if (entry.templateName == name) return {entry.budgetCount, entry.simulatedCount};
    }
    // An unlisted name yields default settings; with duplicate names, the first entry wins.
    return {};
}

std::int64_t DebugPerformanceSettings::CappedSpending(std::int64_t items) {
    if (items > maxSimulatedSpending) {
        Engine::Log::Warning(
            "DebugPerformanceSettings: %lld CPU items a frame are more than the %lld that can be simulated; simulating %lld",
            static_cast<long long>(items), static_cast<long long>(maxSimulatedSpending),
            static_cast<long long>(maxSimulatedSpending));
    }
    return std::clamp<std::int64_t>(items, 0, maxSimulatedSpending);
}

int DebugPerformanceSettings::CappedCount(std::int64_t instances, const std::string& templateName) {
    if (instances > maxSimulatedCount) {
        Engine::Log::Warning(
            "DebugPerformanceSettings: %lld instances of %s are more than the %d that can be simulated; simulating %d",
            static_cast<long long>(instances), templateName.c_str(), maxSimulatedCount, maxSimulatedCount);
    }
    // Clamped while still 64-bit, since narrowing first could turn 5,000,000,000 into an unrelated
    // int.
    return static_cast<int>(std::clamp<std::int64_t>(instances, 0, maxSimulatedCount));
}

std::int64_t DebugPerformanceSettings::CapSimulatedSpending() {
    // The lowered value is stored, so the warning isn't repeated on the next call. A negative one
    // stays stored: -5 returns 0 but remains -5.
    if (CPUPerformanceSimulatedSpending > maxSimulatedSpending)
        CPUPerformanceSimulatedSpending = CappedSpending(CPUPerformanceSimulatedSpending);
    return std::max<std::int64_t>(CPUPerformanceSimulatedSpending, 0);
}

int DebugPerformanceSettings::CapSimulatedCount(PerformanceTemplateBudget& entry) {
    if (entry.simulatedCount > maxSimulatedCount)
        entry.simulatedCount = CappedCount(entry.simulatedCount, entry.templateName);
    return std::max(entry.simulatedCount, 0);
}

}  // namespace HalvernTools::DebugTools
