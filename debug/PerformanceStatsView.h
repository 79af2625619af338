#pragma once

// Once a second (real time) shows the graphics API, the build and profiler state, the processor
// usage of this process and of the whole machine, and the memory figures. A figure this platform
// cannot give reads "N/A"; a processor figure with no previous sample yet reads "not yet known".
// Switches the profiler on when it starts.

#include <cstdint>
#include <string>

#include "debug/ToggleBind.h"
#include "engine/core/Component.h"

namespace HalvernTools::DebugTools {

class PerformanceStatsView final : public Engine::Component {
public:
    static constexpr const char* na = "N/A";
    static constexpr double bInMb = 1048576.0;

    TextOrRichText text;
    float updateInterval = 1.0f;
    float nextUpdateTime = 0.0f;

    // "N/A" for 0 bytes, else the MiB with two decimals and "mb".
    [[nodiscard]] static std::string MemoryText(std::int64_t bytes);
    // The whole text as the view shows it now (reads the processor counters once).
    [[nodiscard]] static std::string StatsText();

    void Start() override;
    void Update() override;
};

}  // namespace HalvernTools::DebugTools
