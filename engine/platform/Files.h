#pragma once

// Whole-file reads and writes in the data folder. Writes are atomic: the bytes go to a temporary
// file in the same folder, are flushed to disk, and the temporary file is then renamed over the
// target, so a crash mid-write leaves either the old file or the new one, never a truncated one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

// nullopt when the file does not exist or cannot be read.
[[nodiscard]] std::optional<std::string> ReadAll(const std::filesystem::path& file);

// Returns an empty text on success, else what went wrong (the target is then unchanged).
[[nodiscard]] std::string WriteAtomically(const std::filesystem::path& file, std::string_view bytes);

// Makes the folder (and the folders above it) when it is missing and checks that files can be
// made in it, by making and removing one. Returns an empty text when they can, else one line
// saying why not ("cannot create '/a/b': Not a directory").
[[nodiscard]] std::string PrepareWritableFolder(const std::filesystem::path& folder);

// Removes the temporary files that writes cut short (by a kill, or a file-size limit) left in the
// folder: files named after a file, ".tmp" and one to six digits. Only a process that knows no write
// into the folder is under way may call it (the holder of its FolderLock). Returns the names it
// removed, sorted; one it cannot remove is logged as a warning.
std::vector<std::string> RemoveLeftOverTemporaries(const std::filesystem::path& folder);

// Test seam: when set, WriteAtomically fails after writing this many bytes of the temporary file,
// as a crash or a full disk would, and leaves the target untouched. Negative: off.
void SetFailAfterBytesForTests(long long bytes) noexcept;

}  // namespace Engine::Files
