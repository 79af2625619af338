// Fuzzes the readers of the kernel's processor counters (/proc/stat and /proc/<pid>/stat text, as
// the developer tools' statistics read them): any text gives counters or none, never a crash, a
// hang or undefined behaviour, and counters come only from a text with a "cpu" line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "debug/detail/ProcFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)HalvernTools::DebugTools::detail::ParseProcessTimes(text);
    const auto counters = HalvernTools::DebugTools::detail::ParseProcStat(text);
    if (counters && text.find("cpu") == std::string_view::npos) std::abort();
    return 0;
}
