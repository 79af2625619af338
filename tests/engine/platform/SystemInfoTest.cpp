#include "engine/platform/SystemInfo.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Profiler.h"
#include "support/EngineFixture.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"

namespace {

// Under the address sanitizer its own allocator serves every block, and glibc's figures stay 0.
constexpr bool glibcAllocator = !TestSupport::addressSanitizer;

TEST(SystemInfo, ReadsMemTotalOfAMeminfoFile) {
    struct Case {
        const char* name;
        const char* file;   // nullptr: no file
        std::optional<std::uint64_t> bytes;
    };
    const Case cases[] = {
        {"MemTotal first", "MemTotal:       16318368 kB\nMemFree:         1234 kB\n", 16318368ull * 1024},
        {"MemTotal later", "MemFree: 1 kB\nMemTotal: 2048 kB\n", 2048ull * 1024},
        {"above 32 bits", "MemTotal: 8589934592 kB\n", 8589934592ull * 1024},
        {"no MemTotal", "MemFree: 1 kB\n", std::nullopt},
        {"letters for the size", "MemTotal: lots kB\n", std::nullopt},
        {"another unit", "MemTotal: 12 MB\n", std::nullopt},
        {"too large for bytes", "MemTotal: 99999999999999999 kB\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"missing file", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir folder;
        if (c.file != nullptr) folder.WriteFile("meminfo", c.file);
        EXPECT_EQ(Engine::SystemInfo::ReadMemTotalBytes(folder / "meminfo"), c.bytes);
    }
}

TEST(SystemInfo, FiguresOfThisMachineAreSane) {
    TestSupport::EngineFixture engine;
    const int memoryMb = Engine::SystemInfo::systemMemorySize();
    EXPECT_GT(memoryMb, 64);
    EXPECT_GE(Engine::SystemInfo::processorCount(), 1);
    EXPECT_EQ(Engine::SystemInfo::graphicsDeviceType(), "Null");
    // A small test process may hold less than a MiB; a block of 4 MiB in use shows in the figures.
    std::vector<char> block(std::size_t{4} * 1048576, 'x');
    for (const std::int64_t figure :
         {Engine::Profiler::GetTotalReservedMemoryLong(), Engine::Profiler::GetTotalAllocatedMemoryLong()}) {
        if (!glibcAllocator) {
            EXPECT_EQ(figure, 0) << "no figure is invented";
            continue;
        }
        EXPECT_GT(figure, 1048576);
        EXPECT_LT(figure, static_cast<std::int64_t>(memoryMb) * 1048576);
    }
    EXPECT_GE(Engine::Profiler::GetTotalUnusedReservedMemoryLong(), 0);
    EXPECT_EQ(block.back(), 'x');
    EXPECT_LE(Engine::Profiler::GetTotalAllocatedMemoryLong(), Engine::Profiler::GetTotalReservedMemoryLong());
}

}  // namespace
