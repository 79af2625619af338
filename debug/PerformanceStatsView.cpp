#include "debug/PerformanceStatsView.h"

#include <cstdio>

#include "debug/CPUAndroid.h"
#include "debug/CPUPC.h"
#include "engine/core/Time.h"
#include "engine/platform/Profiler.h"
#include "engine/platform/SystemInfo.h"
#include "engine/time/Stopwatch.h"

namespace HalvernTools::DebugTools {
namespace {

std::string SizeInMb(int mb) { return mb > 0 ? std::to_string(mb) + "mb" : std::string(PerformanceStatsView::na); }

}  // namespace

std::string PerformanceStatsView::MemoryText(std::int64_t bytes) {
    if (bytes == 0) return na;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2fmb", static_cast<double>(bytes) / bInMb);
    return buffer;
}

std::string PerformanceStatsView::StatsText() {
    const bool debugBuild = Engine::SystemInfo::isDebugBuild();
    const double now = static_cast<double>(Engine::Stopwatch::GetTimestampTicks()) / 1.0e7;
    std::string text;
    text += "graphicsDeviceType=" + Engine::SystemInfo::graphicsDeviceType() + "\n";
    text += std::string("Debug.isDebugBuild = ") + (debugBuild ? "True" : "False") + "\n";
    text += std::string("profiler ") + (Engine::Profiler::enabled() ? "enabled" : "disabled") + "\n";
    text += "CPU UsagePC(does it work?) = \t" + CPUPC::Read(CPUPC::defaultPath, now).Text() + "\n";
    text += "CPU UsageAndroid(does it work?) = \t" + CPUAndroid::Read().Text() + "\n";
    text += "RAM memory = \t" + SizeInMb(Engine::SystemInfo::systemMemorySize()) + "\n";
    text += "GPU memory = \t" + SizeInMb(Engine::SystemInfo::graphicsMemorySize()) + "\n";
    text += "GPU allocated = \t" + (debugBuild ? MemoryText(Engine::Profiler::GetAllocatedMemoryForGraphicsDriver()) : std::string(na));
    text += "\ntotal reserved = \t" + MemoryText(Engine::Profiler::GetTotalReservedMemoryLong());
    text += "\ntotal used = \t" + MemoryText(Engine::Profiler::GetTotalAllocatedMemoryLong());
    text += "\ntotal unused = \t" + MemoryText(Engine::Profiler::GetTotalUnusedReservedMemoryLong());
    text += "\ncode heap = \t" + MemoryText(Engine::Profiler::GetMonoHeapSizeLong());
    text += "\ncode used 1 = \t" + MemoryText(Engine::Profiler::usedHeapSizeLong());
    text += "\ncode used 2 = \t" + MemoryText(Engine::Profiler::GetMonoUsedSizeLong());
    text += "\n";
    return text;
}

void PerformanceStatsView::Start() { Engine::Profiler::SetEnabled(true); }

void PerformanceStatsView::Update() {
    const float now = Engine::Time::realtimeSinceStartup();
    if (now < nextUpdateTime) return;
    nextUpdateTime = now + updateInterval;
    text.SetText(StatsText());
}

}  // namespace HalvernTools::DebugTools
