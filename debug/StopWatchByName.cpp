/*
 * Measures named intervals with two tables: started holds the start tick of each running name, and
 * finished holds summed ticks and a count. Stop moves a name's elapsed time from the first to the
 * second, and the reports read only the second, so a running interval is missing until it is
 * stopped. Different names may overlap, but one name can run only once at a time.
 */
#include "debug/StopWatchByName.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/time/Stopwatch.h"
#include "foundation/UtilsFormat.h"

namespace HalvernTools::DebugTools {

// A set tickSource replaces the engine clock. It should not change between a Start and its Stop,
// as their ticks are subtracted.
std::int64_t StopWatchByName::Now() { return tickSource ? tickSource() : Engine::Stopwatch::GetTimestampTicks(); }

void StopWatchByName::Start(const std::string& name) {
    if (started.contains(name)) {
        Engine::Log::Error("StopWatchByName: '%s' is already started; it keeps its first start", name.c_str());
        return;
    }
    started.emplace(name, Now());
}

void StopWatchByName::Stop(const std::string& name) {
    const auto running = started.find(name);
    if (running == started.end()) {
        Engine::Log::Error("StopWatchByName: '%s' was not started; nothing is added", name.c_str());
        return;
    }
    // A clock set back reads as no time rather than a negative one.
    const std::int64_t elapsed = std::max<std::int64_t>(Now() - running->second, 0);
    // The iterator is invalid from here on, so the elapsed time had to be taken first.
    started.erase(running);
    Finished& total = finished[name];
    total.ticks += elapsed;
    ++total.count;
}

void StopWatchByName::StopStart(const std::string& nameToStop, const std::string& nameToStart) {
    Stop(nameToStop);
    Start(nameToStart);
}

bool StopWatchByName::IsStarted(const std::string& name) { return started.contains(name); }

std::int64_t StopWatchByName::GetMs(const std::string& name) {
    const auto found = finished.find(name);
    // -1 marks a name with no finished interval, as distinct from a measured 0 ms.
    return found == finished.end() ? -1 : GetMS(found->second.ticks);
}

std::vector<StopWatchByName::Entry> StopWatchByName::GetData() {
    std::vector<Entry> data;
    for (const auto& [name, total] : finished) data.push_back({name, GetMS(total.ticks), total.count});
    // Longest total first; the stable sort keeps equal totals in the table's order.
    std::stable_sort(data.begin(), data.end(), [](const Entry& a, const Entry& b) { return a.ms > b.ms; });
    return data;
}

void StopWatchByName::Log() {
    const std::vector<Entry> data = GetData();
    const std::string text = Utils::PrintCollection(data, "\n", "NoItems", -1, [](const Entry& entry) {
        char seconds[64];
        // to_chars writes no terminating zero, so the string is built from the written range. An
        // entry of 1500 ms counted three times ends in "1.5s x3".
        const auto written = std::to_chars(seconds, seconds + sizeof seconds, static_cast<double>(entry.ms) * 0.001);
        return entry.name + " " + std::string(seconds, written.ptr) + "s x" + std::to_string(entry.count);
    });
    Engine::Log::Info("%s", text.c_str());
}

void StopWatchByName::Clear() {
    // Running names are forgotten too, so a later Stop for one logs an error and adds nothing.
    started.clear();
    finished.clear();
}

}  // namespace HalvernTools::DebugTools
