/*
 * Samples the readable processes under a /proc folder and turns the growth of their processor time
 * into one percentage. Read calls Sample to fill current, walks it beside previous to add up the
 * ticks spent, then swaps the two so that this sample is the base of the next reading. ReadCPUPC
 * is the same with the machine's own folder and clock.
 */
#include "debug/CPUPC.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <unistd.h>

#include "debug/detail/ProcFile.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Stopwatch.h"

namespace HalvernTools::DebugTools {
namespace {

// The process id a folder entry names; none for every other entry.
std::optional<long> ProcessId(const char* name) {
    long pid = 0;
    if (*name == '\0') return std::nullopt;
    for (const char* c = name; *c != '\0'; ++c) {
        // The limit is tested before a digit is added, so the largest id that can come out is
        // 1,000,000,009, which fits a 32-bit long.
        if (*c < '0' || *c > '9' || pid > 100'000'000) return std::nullopt;
        pid = pid * 10 + (*c - '0');
    }
    return pid;
}

}  // namespace

int CPUPC::ReadCPUPC() {
    return Read(defaultPath, static_cast<double>(Engine::Stopwatch::GetTimestampTicks()) / 1.0e7).Percent();
}

bool CPUPC::Sample(const std::filesystem::path& procFolder, std::vector<ProcessSample>& into) {
    into.clear();
    DIR* folder = ::opendir(procFolder.c_str());
    if (folder == nullptr) return false;
    std::array<char, 4096> path;
    std::array<char, 4096> buffer;
    while (const dirent* entry = ::readdir(folder)) {
        const std::optional<long> pid = ProcessId(entry->d_name);
        if (!pid) continue;
        const int length = std::snprintf(path.data(), path.size(), "%s/%s/stat", procFolder.c_str(), entry->d_name);
        if (length < 0 || static_cast<std::size_t>(length) >= path.size()) continue;
        // A process may end between the listing and the reading, or hide its file: it is left out.
        const std::optional<std::string_view> text = detail::ReadSmallFile(path.data(), buffer);
        const std::optional<detail::ProcessTimes> times = text ? detail::ParseProcessTimes(*text) : std::nullopt;
        if (times) into.push_back({*pid, times->startTime, times->ticks});
    }
    ::closedir(folder);
    // readdir promises no order, while Read matches the samples in a single forward pass that
    // needs ascending ids.
    std::sort(into.begin(), into.end(), [](const ProcessSample& a, const ProcessSample& b) { return a.pid < b.pid; });
    return !into.empty();
}

CpuReading CPUPC::Read(const std::filesystem::path& procFolder, double now, int processors, long ticksPerSecond) {
    if (!Sample(procFolder, current)) return {CpuReading::State::Failed, -1};
    if (processors <= 0) processors = Engine::SystemInfo::processorCount();
    if (processors <= 0) processors = 1;
    if (ticksPerSecond <= 0) ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) ticksPerSecond = 100;

    const bool hadSample = sampled;
    const double realSeconds = now - prevTime;
    // The time spent since the previous sample, process by process (both lists are sorted by id).
    long double spent = 0.0L;
    auto before = previous.begin();
    for (const ProcessSample& process : current) {
        while (before != previous.end() && before->pid < process.pid) ++before;
        const bool same =
            before != previous.end() && before->pid == process.pid && before->startTime == process.startTime;
        if (!same) {
            spent += static_cast<long double>(process.ticks);
        } else if (process.ticks > before->ticks) {
            spent += static_cast<long double>(process.ticks - before->ticks);
        }
    }
    // Done before the early return below, so a first sample still becomes the base for the next.
    // The swap also lets both lists keep their memory for reuse.
    std::swap(previous, current);
    prevTime = now;
    sampled = true;
    // The negated comparison refuses a NaN as well as zero and negative spans.
    if (!hadSample || !(realSeconds > 0.0)) return {CpuReading::State::NotYetKnown, -1};

    const long double cpuSeconds = spent / static_cast<long double>(ticksPerSecond);
    // With 4 processors, 100 ticks a second and 300 ticks spent in 2 s: 3 s of processor time make
    // 150 %, under the limit of 400 %, and a quarter of it, 37.5, is cut to 37.
    const long double allCores = std::clamp(cpuSeconds * 100.0L / static_cast<long double>(realSeconds), 0.0L,
                                            100.0L * static_cast<long double>(processors));
    return {CpuReading::State::Known, static_cast<int>(allCores / static_cast<long double>(processors))};
}

void CPUPC::Reset() {
    previous.clear();
    current.clear();
    prevTime = 0.0;
    sampled = false;
}

}  // namespace HalvernTools::DebugTools
