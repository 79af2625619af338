#pragma once

// Named stopwatches for timing code by hand: Start(name) ... Stop(name) adds the time between
// to the name's total and counts one more run. Ticks are 100 ns on the monotonic clock. Misuse
// is logged and changes nothing: a second Start of a running name keeps its first start, a Stop
// of a name not running adds nothing. Static, for the whole run; main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace HalvernTools::DebugTools {

class StopWatchByName final {
public:
    struct Entry {
        std::string name;
        std::int64_t ms = 0;   // total milliseconds
        int count = 0;
    };
    struct Finished {
        std::int64_t ticks = 0;
        int count = 0;
    };

    static void Start(const std::string& name);
    static void Stop(const std::string& name);
    static void StopStart(const std::string& nameToStop, const std::string& nameToStart);
    [[nodiscard]] static bool IsStarted(const std::string& name);
    // Total milliseconds of the name's finished runs; -1 when it was never stopped.
    [[nodiscard]] static std::int64_t GetMs(const std::string& name);
    [[nodiscard]] static std::int64_t GetMS(std::int64_t ticks) noexcept { return ticks / 10000; }
    // One entry per finished name, most milliseconds first.
    [[nodiscard]] static std::vector<Entry> GetData();
    // Writes "<name> <seconds>s x<count>" per entry of GetData(), one line each; "NoItems" when empty.
    static void Log();
    static void Clear();

    // Where ticks come from; tests put a fake clock here. Empty: the monotonic clock.
    static inline std::function<std::int64_t()> tickSource;

private:
    static std::int64_t Now();
    static inline std::map<std::string, std::int64_t> started;
    static inline std::map<std::string, Finished> finished;
};

}  // namespace HalvernTools::DebugTools
