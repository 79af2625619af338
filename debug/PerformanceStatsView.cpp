/*
 * Builds a multi-line diagnostic text and hands it to the text field at a limited rate. Update
 * decides by real time whether a refresh is due, StatsText gathers the engine's figures and reads
 * both processor counters, and two helpers turn sizes into text or the "N/A" marker.
 */
#include "debug/PerformanceStatsView.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Profiler.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Stopwatch.h"

namespace HalvernTools::DebugTools {
namespace {

// Takes whole megabytes where MemoryText takes bytes. Zero and negative sizes both read as na.
std::string SizeInMb(int mb) { return mb > 0 ? std::to_string(mb) + "mb" : std::string(PerformanceStatsView::na); }

}  // namespace

std::string PerformanceStatsView::MemoryText(std::int64_t bytes) {
    if (bytes == 0) return na;
    char buffer[64];
    // 1572864 bytes / 1048576 gives "1.50mb".
    std::snprintf(buffer, sizeof buffer, "%.2fmb", static_cast<double>(bytes) / bInMb);
    return buffer;
}

std::string PerformanceStatsView::StatsText() {
    const bool debugBuild = Engine::SystemInfo::isDebugBuild();
    // The division turns ticks into seconds at ten million per second, so 25000000 ticks become
    // 2.5.
    const double now = static_cast<double>(Engine::Stopwatch::GetTimestampTicks()) / 1.0e7;
    std::string stats;
    stats += "graphicsDeviceType=" + Engine::SystemInfo::graphicsDeviceType() + "\n";
    stats += std::string("Debug.isDebugBuild = ") + (debugBuild ? "True" : "False") + "\n";
    stats += std::string("profiler ") + (Engine::Profiler::enabled() ? "enabled" : "disabled") + "\n";
    stats += "CPU UsagePC(does it work?) = \t" + machineByProcesses.Read(CPUPC::defaultPath, now).Text() + "\n";
    stats += "CPU UsageAndroid(does it work?) = \t" + machineCounters.Read().Text() + "\n";
    stats += "RAM memory = \t" + SizeInMb(Engine::SystemInfo::systemMemorySize()) + "\n";
    stats += "GPU memory = \t" + SizeInMb(Engine::SystemInfo::graphicsMemorySize()) + "\n";
    // The driver is asked only in a debug build. This entry adds no line end, because the entries
    // after it begin with one.
    stats += "GPU allocated = \t" +
             (debugBuild ? MemoryText(Engine::Profiler::GetAllocatedMemoryForGraphicsDriver()) : std::string(na));
    stats += "\ntotal reserved = \t" + MemoryText(Engine::Profiler::GetTotalReservedMemoryLong());
    stats += "\ntotal used = \t" + MemoryText(Engine::Profiler::GetTotalAllocatedMemoryLong());
    stats += "\ntotal unused = \t" + MemoryText(Engine::Profiler::GetTotalUnusedReservedMemoryLong());
    stats += "\ncode heap = \t" + MemoryText(Engine::Profiler::GetMonoHeapSizeLong());
    stats += "\ncode used 1 = \t" + MemoryText(Engine::Profiler::usedHeapSizeLong());
    stats += "\ncode used 2 = \t" + MemoryText(Engine::Profiler::GetMonoUsedSizeLong());
    stats += "\n";
    return stats;
}

void PerformanceStatsView::Start() { Engine::Profiler::SetEnabled(true); }

void PerformanceStatsView::Update() {
    const float now = Engine::Time::realtimeSinceStartup();
    if (now < nextUpdateTime) return;
    // Counted from now and not from the missed deadline, so a long stall causes one refresh and no
    // catch-up burst: due at 5.0 but run at 5.4, the next is due at 6.4.
    nextUpdateTime = now + updateInterval;
    text.SetText(StatsText());
}

}  // namespace HalvernTools::DebugTools
