#pragma once

// Whole-file reads and writes. Every file the game reads whole goes through Read (or ReadAll), so
// that a file that is no regular file (a folder, a FIFO, a socket, a device in its place), one
// larger than its reader allows, or one that memory cannot hold is refused the same way, at once
// and without waiting, and never stops the game: each reader then treats it as it treats a damaged
// file. Writes are atomic: the bytes go to a temporary file of a fresh name in the same folder, are
// flushed to disk, and the temporary file is then renamed over the target, so a crash or a failed
// write (a full disk, a file-size limit) leaves either the old file or the new one, never a
// truncated one, and the temporary goes. A write into the current runtime's data folder first asks
// the folder whether it may be written (DataFolder::ReadyForWriting): a folder deleted or moved
// under the game is not made again behind another game's back.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

// What a whole-file read found.
enum class ReadOutcome {
    Read,         // the whole file is in bytes
    Missing,      // nothing of that name
    Unreadable,   // something is there, but it cannot be read whole (problem says why)
};

template <class Bytes>
struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Missing;
    Bytes bytes;           // the whole file when it was read; empty otherwise
    std::string problem;   // why it is unreadable, on one line ("is a directory"); empty otherwise
    [[nodiscard]] bool read() const noexcept { return outcome == ReadOutcome::Read; }
};

// Reads the whole file. Unreadable, without blocking: what is not a regular file, a file of more
// than maxBytes (none: any size), and one that memory cannot hold. Never throws.
[[nodiscard]] ReadResult<std::string> Read(const std::filesystem::path& file,
                                           std::optional<std::uint64_t> maxBytes = std::nullopt);
[[nodiscard]] ReadResult<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file,
                                                              std::optional<std::uint64_t> maxBytes = std::nullopt);
// Read's bytes; none when the file is missing or unreadable.
[[nodiscard]] std::optional<std::string> ReadAll(const std::filesystem::path& file);

// Whether the file holds exactly these bytes: the sizes first, then the file a chunk at a time, so
// that a file of any size is never read whole. False when it cannot be read as a regular file.
[[nodiscard]] bool HoldsBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// Returns an empty text on success, else what went wrong on one line (the target is then unchanged
// and no temporary file is left). The file's folder must be there; the data folder is made when it
// is missing (DataFolder::ReadyForWriting).
[[nodiscard]] std::string WriteAtomically(const std::filesystem::path& file, std::string_view bytes);

// Appends the bytes to a regular file, which is made when missing (its folder is not). Returns an empty text on
// success, else what went wrong on one line ("is a FIFO", "write failed: ..."); a failed append
// leaves the file as it was.
[[nodiscard]] std::string Append(const std::filesystem::path& file, std::string_view bytes);

// Makes the folder (and the folders above it) when it is missing and checks that files can be
// made in it, by making and removing one. Returns an empty text when they can, else one line
// saying why not ("cannot create '/a/b': Not a directory").
[[nodiscard]] std::string PrepareWritableFolder(const std::filesystem::path& folder);

// Removes the temporary files that writes of the named files cut short (by a kill, or a file-size
// limit) left in the folder: regular files named after one of them, ".tmp" and one to six digits.
// Only a process that knows no write into the folder is under way may call it (the holder of its
// FolderLock). Returns the names it removed, sorted; one it cannot remove is logged as a warning.
std::vector<std::string> RemoveLeftOverTemporaries(const std::filesystem::path& folder,
                                                   const std::vector<std::string>& writtenNames);

// The path as every one-line message shows it: each control character (a line break, a tab) as
// "?", so that a folder's odd name cannot break the line.
[[nodiscard]] std::string ShownPath(const std::filesystem::path& path);

// Test seam: when set, WriteAtomically fails after writing this many bytes of the temporary file,
// as a crash or a full disk would, and leaves the target untouched. Negative: off.
void SetFailAfterBytesForTests(long long bytes) noexcept;
// Test seam: the numbers that the next temporary files' names take, in turn, before the random ones.
void SetTemporaryNumbersForTests(std::vector<std::uint32_t> numbers);

}  // namespace Engine::Files
