#include "debug/DebugPerformanceSettings.h"

namespace HalvernTools::DebugTools {

TemplateSettings DebugPerformanceSettings::GetTemplateSettings(const std::string& name) const {
    for (const PerformanceTemplateBudget& entry : templatesBudget) {
        if (entry.templateName == name) return {entry.budgetCount, entry.simulatedCount};
    }
    return {};
}

}  // namespace HalvernTools::DebugTools
