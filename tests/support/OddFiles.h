#pragma once

// Files that are not what a reader expects, made in a test's own folder: a hole of any size (a
// sparse file, which takes no room and reads back as zeros) and a socket file.

#include <cstdint>
#include <filesystem>

namespace TestSupport {

// False when the file cannot be made that large here.
[[nodiscard]] bool MakeSparseFile(const std::filesystem::path& file, std::uint64_t size);
// A socket file, as a program that listens on it leaves one; false when it cannot be made.
[[nodiscard]] bool MakeSocketFile(const std::filesystem::path& file);

}  // namespace TestSupport
