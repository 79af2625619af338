#pragma once

// The profiler switch and the memory figures of the running process, in bytes. Figures come from
// the C allocator (glibc's mallinfo2); a figure this platform has no counterpart for (a managed
// heap, the graphics driver's allocation) reads 0.

#include <cstdint>

namespace Engine {

class Profiler final {
public:
    [[nodiscard]] static bool enabled();
    static void SetEnabled(bool value);

    // Bytes the allocator holds from the system: its arenas and its separately mapped blocks.
    [[nodiscard]] static std::int64_t GetTotalReservedMemoryLong();
    // Bytes in blocks handed out and not yet freed.
    [[nodiscard]] static std::int64_t GetTotalAllocatedMemoryLong();
    // Bytes held from the system but free.
    [[nodiscard]] static std::int64_t GetTotalUnusedReservedMemoryLong();
    [[nodiscard]] static std::int64_t GetMonoHeapSizeLong() noexcept { return 0; }
    [[nodiscard]] static std::int64_t GetMonoUsedSizeLong() noexcept { return 0; }
    [[nodiscard]] static std::int64_t usedHeapSizeLong() noexcept { return 0; }
    [[nodiscard]] static std::int64_t GetAllocatedMemoryForGraphicsDriver() noexcept { return 0; }
};

}  // namespace Engine
