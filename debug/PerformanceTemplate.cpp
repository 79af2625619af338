/*
 * Keeps a tally per template name, raised on enable and lowered on disable. Every access goes
 * through Counts, which first drops a tally left by another runtime. templateName must stay the
 * same while the component is enabled, since OnDisable lowers whichever name it finds then.
 */
#include "debug/PerformanceTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "foundation/SmallBehaviours.h"

namespace HalvernTools::DebugTools {

std::map<std::string, int>& PerformanceTemplate::Counts() {
    // Counts belong to one run: a new runtime (a test's) starts from none.
    const std::uint64_t current = Engine::Runtime::Current().serial();
    if (countsRuntime != current) {
        counts.clear();
        countsRuntime = current;
    }
    return counts;
}

const std::map<std::string, int>& PerformanceTemplate::shownCounts() { return Counts(); }

int PerformanceTemplate::GetCount(const std::string& name) {
    const auto& all = Counts();
    const auto found = all.find(name);
    return found == all.end() ? 0 : found->second;
}

void PerformanceTemplate::OnEnable() {
    // The name has to be settled before the increment below, or the instance would be counted
    // under one name and released under another.
    if (Engine::Application::isEditor() && templateName.empty()) {
        templateName = gameObject().name();
        SettingsScriptableUtils::SetChanged(&transform());
    }
    ++Counts()[templateName];
}

void PerformanceTemplate::OnDisable() { --Counts()[templateName]; }

}  // namespace HalvernTools::DebugTools
