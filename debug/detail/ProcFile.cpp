/*
 * Reads a kernel text file into the caller's buffer and picks counters out of such text. The
 * parsers walk a view forward with NextField and turn fields into numbers with ParseCounter,
 * copying no text. One bad field or an overflowing sum gives no result at all, not a partial one.
 */
#include "debug/detail/ProcFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace HalvernTools::DebugTools::detail {
namespace {

// from_chars takes no sign for an unsigned type, so "-1" is refused, as is "12x".
std::optional<std::uint64_t> ParseCounter(std::string_view field) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string_view> ReadSmallFile(const char* path, std::span<char> buffer) {
    // O_NONBLOCK keeps the open from waiting when the path names a pipe without a writer.
    const int file = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return std::nullopt;
    std::size_t filled = 0;
    bool failed = false;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(file, buffer.data() + filled, buffer.size() - filled);
        // A signal can interrupt a read before any byte arrives; that is a retry, not a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(file);
    if (failed) return std::nullopt;
    // The view points into the caller's buffer and lasts only as long as its contents; an empty
    // file gives an empty view, not none.
    return std::string_view(buffer.data(), filled);
}

std::string_view NextField(std::string_view& text) noexcept {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !blank(text[end])) ++end;
    const std::string_view field = text.substr(start, end - start);
    // Drops the leading blanks along with the field, so the next call starts right behind it.
    text.remove_prefix(end);
    return field;
}

std::optional<CpuCounters> ParseProcStat(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.find("cpu") == std::string_view::npos) continue;
        if (line.size() < 4) return std::nullopt;
        // "cpu  10 1 5 80 2 1 1" leaves " 10 1 5 80 2 1 1", which gives busy 20 and idle 80.
        line.remove_prefix(4);
        // user, nice, system, idle, iowait, irq, softirq
        std::array<std::uint64_t, 7> fields{};
        for (std::uint64_t& field : fields) {
            const std::optional<std::uint64_t> value = ParseCounter(NextField(line));
            if (!value) return std::nullopt;
            field = *value;
        }
        CpuCounters counters{0, fields[3]};
        for (const std::size_t busy : {0u, 1u, 2u, 4u, 5u, 6u}) {
            if (__builtin_add_overflow(counters.busy, fields[busy], &counters.busy)) return std::nullopt;
        }
        return counters;
    }
    return std::nullopt;
}

std::optional<ProcessTimes> ParseProcessTimes(std::string_view text) {
    // Searching from the back matters: in "7 (a) b) S 1" the name is "a) b", and the first ")"
    // would shift every field.
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    text.remove_prefix(close + 1);
    // After the ")" the fields start at the 3rd (state).
    ProcessTimes times;
    for (int field = 3; field <= 22; ++field) {
        const std::string_view value = NextField(text);
        if (value.empty()) return std::nullopt;
        // Skipped fields must exist to keep the count right, but need not be numbers: the state is
        // a letter.
        if (field != 14 && field != 15 && field != 22) continue;
        const std::optional<std::uint64_t> number = ParseCounter(value);
        if (!number) return std::nullopt;
        if (field == 22) {
            times.startTime = *number;
        } else if (__builtin_add_overflow(times.ticks, *number, &times.ticks)) {
            return std::nullopt;
        }
    }
    return times;
}

}  // namespace HalvernTools::DebugTools::detail
