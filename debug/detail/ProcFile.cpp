#include "debug/detail/ProcFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace HalvernTools::DebugTools::detail {

std::optional<std::string_view> ReadSmallFile(const std::filesystem::path& path, std::span<char> buffer) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return std::nullopt;
    std::size_t filled = 0;
    bool failed = false;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(file, buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(file);
    if (failed) return std::nullopt;
    return std::string_view(buffer.data(), filled);
}

std::string_view NextField(std::string_view& text) noexcept {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !blank(text[end])) ++end;
    const std::string_view field = text.substr(start, end - start);
    text.remove_prefix(end);
    return field;
}

}  // namespace HalvernTools::DebugTools::detail
