#include "debug/CPUPC.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include <unistd.h>

#include "debug/detail/ProcFile.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Stopwatch.h"

namespace HalvernTools::DebugTools {

int CPUPC::ReadCPUPC() {
    return Read(defaultPath, static_cast<double>(Engine::Stopwatch::GetTimestampTicks()) / 1.0e7).Percent();
}

CpuReading CPUPC::Read(const std::filesystem::path& path, double now, int processors, long ticksPerSecond) {
    std::array<char, 4096> buffer;
    const std::optional<std::string_view> text = detail::ReadSmallFile(path, buffer);
    const std::optional<std::uint64_t> ticks = text ? detail::ParseProcessTicks(*text) : std::nullopt;
    if (!ticks) return {CpuReading::State::Failed, -1};
    if (processors <= 0) processors = Engine::SystemInfo::processorCount();
    if (ticksPerSecond <= 0) ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) ticksPerSecond = 100;

    const bool hadSample = sampled;
    const double previousTime = prevTime;
    PrevCPUPc = CurrCPUPc;
    CurrCPUPc = *ticks;
    prevTime = now;
    sampled = true;
    const double realSeconds = now - previousTime;
    if (!hadSample || CurrCPUPc < PrevCPUPc || !(realSeconds > 0.0)) return {CpuReading::State::NotYetKnown, -1};

    const double cpuSeconds = static_cast<double>(CurrCPUPc - PrevCPUPc) / static_cast<double>(ticksPerSecond);
    const double allCores = std::clamp(cpuSeconds * 100.0 / realSeconds, 0.0, 100.0 * processors);
    return {CpuReading::State::Known, static_cast<int>(allCores / processors)};
}

void CPUPC::Reset() {
    PrevCPUPc = CurrCPUPc = 0;
    prevTime = 0.0;
    sampled = false;
}

}  // namespace HalvernTools::DebugTools
