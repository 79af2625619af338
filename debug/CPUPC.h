#pragma once

// Processor usage of the whole machine, summed over its processes: every /proc/<pid>/stat gives
// that process's user and system time. A reading is the processor time that the processes spent
// between this sample and the previous one, over the real time between them, clamped to
// [0, 100 x processors] percent and divided by the processors: 0 to 100. Each process is compared
// with its own previous sample (known by its id and start time), so a process that ended since
// then takes no time out of the sum, and one that began since counts all its time.
// The first sample, and a sample with no real time since the previous one, give no figure yet; a
// folder that cannot be listed, or lists no process that can be read, gives none at all (and
// keeps the previous sample). Each reader keeps its own previous sample, so two views never
// shorten each other's intervals. Main thread only.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "debug/CpuReading.h"

namespace HalvernTools::DebugTools {

class CPUPC final {
public:
    static constexpr const char* defaultPath = "/proc";

    double prevTime = 0.0;   // real seconds of the previous sample

    // Percent of this machine's processors, or -1 when no figure is known.
    [[nodiscard]] int ReadCPUPC();
    // procFolder: a folder laid out as /proc; now: real seconds; processors and ticksPerSecond:
    // 0 takes the machine's.
    [[nodiscard]] CpuReading Read(const std::filesystem::path& procFolder, double now, int processors = 0,
                                  long ticksPerSecond = 0);
    void Reset();

private:
    struct ProcessSample {
        long pid = 0;
        std::uint64_t startTime = 0;
        std::uint64_t ticks = 0;
    };
    // Whether the folder gave any process; the samples sorted by id.
    [[nodiscard]] static bool Sample(const std::filesystem::path& procFolder, std::vector<ProcessSample>& into);

    std::vector<ProcessSample> previous;
    std::vector<ProcessSample> current;
    bool sampled = false;
};

}  // namespace HalvernTools::DebugTools
