#pragma once

// Screenshots as PNG files.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

// Writes width x height RGB pixels (top row first) as a PNG, replacing the file; false, with the
// reason in the log, when the pixels do not fit the size or the file cannot be written.
[[nodiscard]] bool WritePng(const std::filesystem::path& file, int width, int height,
                            const std::vector<std::uint8_t>& rgb);

}  // namespace Engine
