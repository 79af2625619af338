#pragma once

// Processor usage of the whole machine from the kernel's /proc/stat: the first line holding
// "cpu" (the summary), fields user, nice, system, idle, iowait, irq, softirq. Busy time is all
// but idle; a reading is the busy share of the time between this sample and the previous one,
// worked out in 128 bits, so spans of any size give their true share. The first sample compares
// with zero counters, so it covers the time since the device started; so does a sample whose
// counters went back (another file, a restarted counter). Two samples with no time between them
// read 0 %. Counters are 64-bit (they pass 2^31 after days on many cores).
// Each reader keeps its own previous sample, so two views never shorten each other's intervals.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "debug/CpuReading.h"

namespace HalvernTools::DebugTools {

class CPUAndroid final {
public:
    static constexpr const char* defaultPath = "/proc/stat";

    std::uint64_t CurrIdle = 0;
    std::uint64_t PrevIdle = 0;
    std::uint64_t CurrCPU = 0;
    std::uint64_t PrevCPU = 0;
    // The latest percent; never more than one entry (a reading is not averaged).
    std::vector<int> Last5CPUs;

    // Percent, or -1 when the file cannot be read or parsed.
    [[nodiscard]] int ReadCPUAndroid(const std::filesystem::path& path = defaultPath);
    [[nodiscard]] CpuReading Read(const std::filesystem::path& path = defaultPath);
    // Forgets the previous sample.
    void Reset();
};

}  // namespace HalvernTools::DebugTools
