/*
 * Reports the C allocator's figures for the process and forwards the profiler switch to the
 * application state. Each memory getter takes a fresh reading, so figures from separate calls may
 * not add up.
 */
#include "engine/platform/Profiler.h"

#include <malloc.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformState.h"

namespace Engine {
namespace {

struct AllocatorFigures {
    std::int64_t reserved = 0;
    std::int64_t allocated = 0;
    std::int64_t unused = 0;
};

AllocatorFigures ReadAllocator() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Separately mapped blocks (hblkhd) lie outside the arenas, so they count as both reserved and
    // allocated: arena 100, mapped 50, in use 70 and free 30 give 150, 120 and 30.
    return {static_cast<std::int64_t>(info.arena + info.hblkhd), static_cast<std::int64_t>(info.uordblks + info.hblkhd),
            static_cast<std::int64_t>(info.fordblks)};
#else
    return {};
#endif
}

}  // namespace

bool Profiler::enabled() { return PlatformState::Current().application->profilerEnabled; }
void Profiler::SetEnabled(bool value) { PlatformState::Current().application->profilerEnabled = value; }
std::int64_t Profiler::GetTotalReservedMemoryLong() { return ReadAllocator().reserved; }
std::int64_t Profiler::GetTotalAllocatedMemoryLong() { return ReadAllocator().allocated; }
std::int64_t Profiler::GetTotalUnusedReservedMemoryLong() { return ReadAllocator().unused; }

}  // namespace Engine
