#pragma once

// Marks an object made from a budgeted template: while it is enabled it counts as one live
// instance of templateName. The counts are kept for the current runtime only.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace HalvernTools::DebugTools {

class PerformanceTemplate final : public Engine::Component {
public:
    std::string templateName;

    // Live, enabled instances by template name; names counted once stay (possibly at 0).
    [[nodiscard]] static const std::map<std::string, int>& shownCounts();
    // 0 for a name never counted.
    [[nodiscard]] static int GetCount(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::map<std::string, int>& Counts();
    static inline std::map<std::string, int> counts;
    static inline std::uint64_t countsRuntime = 0;
};

}  // namespace HalvernTools::DebugTools
