#pragma once

// Processor usage of this process from the kernel's /proc/self/stat: user and system time (the
// 14th and 15th fields, counted after the last ")", since the process name itself may hold
// blanks and parentheses) in clock ticks. A reading is the process time between this sample and
// the previous one over the real time between them, clamped to [0, 100 x processors] percent and
// divided by the processors: 0 to 100. The first sample, a sample with no real time since the
// previous one and a sample whose time went back give no figure yet. Static state for the whole
// run; main thread only.

#include <cstdint>
#include <filesystem>

#include "debug/CpuReading.h"

namespace HalvernTools::DebugTools {

class CPUPC final {
public:
    static constexpr const char* defaultPath = "/proc/self/stat";

    static inline std::uint64_t PrevCPUPc = 0;   // clock ticks
    static inline std::uint64_t CurrCPUPc = 0;
    static inline double prevTime = 0.0;          // real seconds
    static inline bool sampled = false;

    // Percent, or -1 when the file cannot be read or no figure is known yet.
    [[nodiscard]] static int ReadCPUPC();
    // now: real seconds; processors and ticksPerSecond: 0 takes the machine's.
    [[nodiscard]] static CpuReading Read(const std::filesystem::path& path, double now, int processors = 0,
                                         long ticksPerSecond = 0);
    static void Reset();
};

}  // namespace HalvernTools::DebugTools
