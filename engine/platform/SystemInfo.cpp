/*
 * Answers questions about the host from separate sources: the C++ runtime for processors, a kernel
 * text file for memory, and the current PlatformState for the graphics device. Nothing is cached
 * here, so each call asks its source again.
 */
#include "engine/platform/SystemInfo.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformState.h"

namespace Engine {

int SystemInfo::processorCount() noexcept {
    // The standard lets this return 0 when the count cannot be determined, hence the fallback to
    // 1.
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

int SystemInfo::systemMemorySize() {
    const std::optional<std::uint64_t> bytes = ReadMemTotalBytes("/proc/meminfo");
    // The division drops the fraction: 16303428 kB reads as 15921 MiB.
    return bytes ? static_cast<int>(*bytes / (std::uint64_t{1024} * 1024)) : 0;
}

std::string SystemInfo::graphicsDeviceType() { return PlatformState::Current().application->graphicsDeviceType; }

bool SystemInfo::isDebugBuild() noexcept {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::optional<std::uint64_t> SystemInfo::ReadMemTotalBytes(const std::filesystem::path& meminfo) {
    std::ifstream in(meminfo);
    if (!in) return std::nullopt;
    constexpr std::string_view key = "MemTotal:";
    std::string line;
    // The file is a few dozen short lines; a longer read means it is not a meminfo file.
    for (int lines = 0; lines < 4096 && std::getline(in, line); ++lines) {
        std::string_view rest(line);
        if (!rest.starts_with(key)) continue;
        rest.remove_prefix(key.size());
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        std::uint64_t kib = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
        // No digits, or a number beyond 64 bits, ends the search here; later lines are not tried.
        if (error != std::errc() || end == rest.data()) return std::nullopt;
        std::string_view unit(end, static_cast<std::size_t>(rest.data() + rest.size() - end));
        while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        // The bound is checked before multiplying, since an unsigned product would wrap silently
        // to a small size.
        if (unit != "kB" || kib > UINT64_MAX / 1024u) return std::nullopt;
        return kib * 1024u;
    }
    return std::nullopt;
}

}  // namespace Engine
