#include "debug/CPUAndroid.h"

#include <array>
#include <optional>
#include <string_view>

#include "debug/detail/ProcFile.h"

namespace HalvernTools::DebugTools {
namespace {

// The busy share in whole percent, rounded down.
int BusyPercent(std::uint64_t busy, std::uint64_t total) {
    if (busy <= UINT64_MAX / 100u) return static_cast<int>(busy * 100u / total);
    return static_cast<int>(static_cast<long double>(busy) * 100.0L / static_cast<long double>(total));
}

}  // namespace

int CPUAndroid::ReadCPUAndroid(const std::filesystem::path& path) { return Read(path).Percent(); }

CpuReading CPUAndroid::Read(const std::filesystem::path& path) {
    // The summary line comes first; the per-core lines after it are never needed.
    std::array<char, 16384> buffer;
    const std::optional<std::string_view> text = detail::ReadSmallFile(path, buffer);
    const std::optional<detail::CpuCounters> counters = text ? detail::ParseProcStat(*text) : std::nullopt;
    if (!counters) return {CpuReading::State::Failed, -1};

    const bool hadSample = sampled;
    PrevIdle = CurrIdle;
    PrevCPU = CurrCPU;
    CurrIdle = counters->idle;
    CurrCPU = counters->busy;
    sampled = true;
    if (!hadSample || CurrIdle < PrevIdle || CurrCPU < PrevCPU) return {CpuReading::State::NotYetKnown, -1};

    const std::uint64_t busy = CurrCPU - PrevCPU;
    const std::uint64_t idle = CurrIdle - PrevIdle;
    std::uint64_t total = 0;
    int sample = 0;
    if (!__builtin_add_overflow(busy, idle, &total) && total > 0) sample = BusyPercent(busy, total);
    if (!Last5CPUs.empty()) Last5CPUs.erase(Last5CPUs.begin());
    Last5CPUs.push_back(sample);
    return {CpuReading::State::Known, sample};
}

void CPUAndroid::Reset() {
    CurrIdle = PrevIdle = CurrCPU = PrevCPU = 0;
    sampled = false;
    Last5CPUs.clear();
}

}  // namespace HalvernTools::DebugTools
