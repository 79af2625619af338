#include "debug/CPUAndroid.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "debug/detail/ProcFile.h"

namespace HalvernTools::DebugTools {
namespace {

struct Counters {
    std::uint64_t busy = 0;
    std::uint64_t idle = 0;
};

std::optional<std::uint64_t> ParseCounter(std::string_view field) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<Counters> ParseSummary(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.find("cpu") == std::string_view::npos) continue;
        if (line.size() < 4) return std::nullopt;
        line.remove_prefix(4);
        // user, nice, system, idle, iowait, irq, softirq
        std::array<std::uint64_t, 7> fields{};
        for (std::uint64_t& field : fields) {
            const std::optional<std::uint64_t> value = ParseCounter(detail::NextField(line));
            if (!value) return std::nullopt;
            field = *value;
        }
        Counters counters{0, fields[3]};
        for (const std::size_t busy : {0u, 1u, 2u, 4u, 5u, 6u}) {
            if (__builtin_add_overflow(counters.busy, fields[busy], &counters.busy)) return std::nullopt;
        }
        return counters;
    }
    return std::nullopt;
}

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
    const std::optional<Counters> counters = text ? ParseSummary(*text) : std::nullopt;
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
