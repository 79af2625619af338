#pragma once

// Reads a small kernel file (/proc/...) into a caller's buffer without allocating: at most the
// buffer's size is read, so a file that never ends cannot hold the reader. Not API outside debug/.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace HalvernTools::DebugTools::detail {

// The bytes read (possibly cut at the buffer's end); none when the file cannot be opened or read.
[[nodiscard]] std::optional<std::string_view> ReadSmallFile(const char* path, std::span<char> buffer);
[[nodiscard]] inline std::optional<std::string_view> ReadSmallFile(const std::filesystem::path& path,
                                                                   std::span<char> buffer) {
    return ReadSmallFile(path.c_str(), buffer);
}

// Splits off the next run of non-blank characters of text; empty once none is left.
[[nodiscard]] std::string_view NextField(std::string_view& text) noexcept;

// The machine's busy and idle time from /proc/stat text: the first line holding "cpu", its first
// four characters dropped, fields user, nice, system, idle, iowait, irq, softirq. Busy is all but
// idle. None when a field is missing, not a whole number or the sum passes 64 bits.
struct CpuCounters {
    std::uint64_t busy = 0;
    std::uint64_t idle = 0;
};
[[nodiscard]] std::optional<CpuCounters> ParseProcStat(std::string_view text);

// From /proc/<pid>/stat text, fields counted after the last ")" (the process name may hold blanks
// and parentheses): utime + stime and the start time (the 14th, 15th and 22nd fields), in clock
// ticks. None when they are missing or not whole numbers, or the sum passes 64 bits.
struct ProcessTimes {
    std::uint64_t ticks = 0;       // processor time, user and system
    std::uint64_t startTime = 0;   // after boot: with the id, it tells a process from a later one
};
[[nodiscard]] std::optional<ProcessTimes> ParseProcessTimes(std::string_view text);

}  // namespace HalvernTools::DebugTools::detail
