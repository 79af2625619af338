#pragma once

// Processor usage of the whole machine from the kernel's /proc/stat: the first line holding
// "cpu" (the summary), fields user, nice, system, idle, iowait, irq, softirq. Busy time is all
// but idle; a reading is the busy share of the time between this sample and the previous one.
// Counters are 64-bit (they pass 2^31 after days on many cores). The first sample, and a sample
// whose counters went back (another file, a restarted counter), give no figure yet. Static state
// for the whole run; main thread only.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "debug/CpuReading.h"

namespace HalvernTools::DebugTools {

class CPUAndroid final {
public:
    static constexpr const char* defaultPath = "/proc/stat";

    static inline std::uint64_t CurrIdle = 0;
    static inline std::uint64_t PrevIdle = 0;
    static inline std::uint64_t CurrCPU = 0;
    static inline std::uint64_t PrevCPU = 0;
    static inline bool sampled = false;   // a first sample was taken
    // The latest percent; never more than one entry (a reading is not averaged).
    static inline std::vector<int> Last5CPUs;

    // Percent, or -1 when the file cannot be read or no figure is known yet.
    [[nodiscard]] static int ReadCPUAndroid(const std::filesystem::path& path = defaultPath);
    [[nodiscard]] static CpuReading Read(const std::filesystem::path& path = defaultPath);
    // Forgets the previous sample.
    static void Reset();
};

}  // namespace HalvernTools::DebugTools
