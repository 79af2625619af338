#pragma once

// Facts about the machine the game runs on, as the developer tools show them. A figure this
// platform cannot give reads as 0 (sizes) or an empty text; callers show those as unknown.
// The readers of kernel files take the file's path, so they can be pointed at fixtures.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class SystemInfo final {
public:
    // The processors the system reports; at least 1.
    [[nodiscard]] static int processorCount() noexcept;
    // The machine's memory in MiB (MemTotal of /proc/meminfo); 0 when it cannot be read.
    [[nodiscard]] static int systemMemorySize();
    // The video memory in MiB; 0: this platform does not report it.
    [[nodiscard]] static int graphicsMemorySize() noexcept { return 0; }
    // "OpenGLCore" while a window draws, "Null" without a renderer.
    [[nodiscard]] static std::string graphicsDeviceType();
    [[nodiscard]] static bool isDebugBuild() noexcept;

    // MemTotal of a meminfo file in bytes; none when the file is missing or holds no readable
    // MemTotal line.
    [[nodiscard]] static std::optional<std::uint64_t> ReadMemTotalBytes(const std::filesystem::path& meminfo);
};

}  // namespace Engine
