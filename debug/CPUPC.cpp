#include "debug/CPUPC.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "debug/detail/ProcFile.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Stopwatch.h"

namespace HalvernTools::DebugTools {
namespace {

// utime + stime in clock ticks. After the last ")" the fields start at the 3rd (state), so
// utime and stime (14th and 15th) are the 12th and 13th there.
std::optional<std::uint64_t> ParseProcessTicks(std::string_view text) {
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    text.remove_prefix(close + 1);
    std::uint64_t sum = 0;
    for (int field = 3; field <= 15; ++field) {
        const std::string_view value = detail::NextField(text);
        if (value.empty()) return std::nullopt;
        if (field < 14) continue;
        std::uint64_t ticks = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ticks);
        if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
        if (__builtin_add_overflow(sum, ticks, &sum)) return std::nullopt;
    }
    return sum;
}

}  // namespace

int CPUPC::ReadCPUPC() {
    return Read(defaultPath, static_cast<double>(Engine::Stopwatch::GetTimestampTicks()) / 1.0e7).Percent();
}

CpuReading CPUPC::Read(const std::filesystem::path& path, double now, int processors, long ticksPerSecond) {
    std::array<char, 4096> buffer;
    const std::optional<std::string_view> text = detail::ReadSmallFile(path, buffer);
    const std::optional<std::uint64_t> ticks = text ? ParseProcessTicks(*text) : std::nullopt;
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
