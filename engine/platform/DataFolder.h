#pragma once

// The running game's persistent data folder and the lock it holds on it (FolderLock), so that no
// second game runs on it. The folder may be deleted or moved while the game runs, and another one
// made at its path (by a second game that found the path free, a sync client, the player); the
// lock stays with the folder it was taken on, so a write at the path would land in a folder this
// game does not hold, beside a game that does. So before every write into the folder (Files asks
// for each file written there), ReadyForWriting checks that the path still names the folder held
// (the same device and inode). When it does not, the game makes the folder at the path if there is
// none and takes its lock, and writes there only once it holds it; where another process holds
// that folder, or it cannot be made or locked, nothing is written and the write fails with the
// reason. The writes themselves go through the open folder held (descriptor), so that one confirmed
// just before the folder moves still lands in it, never in a folder made at the path since. A
// folder without a lock (tests, a file system without locks) is made when it is missing,
// as before. The runtime owns it; main thread only.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/FolderLock.h"

namespace Engine {

class DataFolder final {
public:
    // lock: the lock held on the folder at path; none when it is not locked.
    DataFolder(std::filesystem::path folder, std::optional<FolderLock> lock);

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return where; }
    // Whether the file is one directly in this folder.
    [[nodiscard]] bool Holds(const std::filesystem::path& file) const;
    // Empty when files may be written in the folder now; else why not, on one line. The taking of a
    // new folder's lock is logged, and each reason the first time it is given.
    [[nodiscard]] std::string ReadyForWriting();

    // The folder held, open, while it is locked, else -1: Files writes the folder's files relative to
    // it, so that a write confirmed by ReadyForWriting lands in the folder held even when it is moved
    // in the meantime, never in one made at its path since.
    [[nodiscard]] int descriptor() const noexcept { return held ? held->descriptor() : -1; }

    // The current runtime's data folder; nullptr when no runtime is current.
    [[nodiscard]] static DataFolder* CurrentOrNull() noexcept;

private:
    std::filesystem::path where;
    std::filesystem::path normal;   // where, lexically normal and without a trailing separator
    std::optional<FolderLock> held;
    std::string told;   // the last reason logged
};

}  // namespace Engine
