#include "debug/CPUAndroid.h"

#include <array>
#include <optional>
#include <string_view>

#include "debug/detail/ProcFile.h"

namespace HalvernTools::DebugTools {
namespace {

// Wide enough for the sum of two 64-bit spans times 100.
__extension__ typedef unsigned __int128 Wide;

}  // namespace

int CPUAndroid::ReadCPUAndroid(const std::filesystem::path& path) { return Read(path).Percent(); }

CpuReading CPUAndroid::Read(const std::filesystem::path& path) {
    // The summary line comes first; the per-core lines after it are never needed.
    std::array<char, 16384> buffer;
    const std::optional<std::string_view> text = detail::ReadSmallFile(path, buffer);
    const std::optional<detail::CpuCounters> counters = text ? detail::ParseProcStat(*text) : std::nullopt;
    if (!counters) return {CpuReading::State::Failed, -1};

    PrevIdle = CurrIdle;
    PrevCPU = CurrCPU;
    CurrIdle = counters->idle;
    CurrCPU = counters->busy;
    // Counters that went back started again: this sample covers the time since they started.
    if (CurrIdle < PrevIdle || CurrCPU < PrevCPU) PrevIdle = PrevCPU = 0;

    const Wide busy = CurrCPU - PrevCPU;
    const Wide total = busy + (CurrIdle - PrevIdle);
    const int sample = total == 0 ? 0 : static_cast<int>(busy * 100u / total);
    if (!Last5CPUs.empty()) Last5CPUs.erase(Last5CPUs.begin());
    Last5CPUs.push_back(sample);
    return {CpuReading::State::Known, sample};
}

void CPUAndroid::Reset() {
    CurrIdle = PrevIdle = CurrCPU = PrevCPU = 0;
    Last5CPUs.clear();
}

}  // namespace HalvernTools::DebugTools
