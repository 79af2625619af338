#pragma once

// Once a second (real time) shows the graphics API, the build and profiler state, the processor
// usage of the whole machine (summed over its processes, and from the kernel's counters), and the
// memory figures. A figure this platform cannot give reads "N/A"; a processor figure with no
// previous sample yet reads "not yet known". Each view keeps its own readers, so its figures cover
// the time since its own last update. Switches the profiler on when it starts.

#include <cstdint>
#include <string>

#include "debug/CPUAndroid.h"
#include "debug/CPUPC.h"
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
    [[nodiscard]] std::string StatsText();

    void Start() override;
    void Update() override;

private:
    CPUPC machineByProcesses;
    CPUAndroid machineCounters;
};

}  // namespace HalvernTools::DebugTools
