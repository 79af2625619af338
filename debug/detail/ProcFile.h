#pragma once

// Reads a small kernel file (/proc/...) into a caller's buffer without allocating: at most the
// buffer's size is read, so a file that never ends cannot hold the reader. Not API outside debug/.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace HalvernTools::DebugTools::detail {

// The bytes read (possibly cut at the buffer's end); none when the file cannot be opened or read.
[[nodiscard]] std::optional<std::string_view> ReadSmallFile(const std::filesystem::path& path, std::span<char> buffer);

// Splits off the next run of non-blank characters of text; empty once none is left.
[[nodiscard]] std::string_view NextField(std::string_view& text) noexcept;

}  // namespace HalvernTools::DebugTools::detail
