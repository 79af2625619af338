#pragma once

// A lock on a folder that one process holds at a time: an exclusive advisory lock (flock) on the
// folder itself, held through a descriptor of the open folder. Nothing done to the files in the
// folder (deleted, replaced by a copy, as a backup tool or a sync client may do) frees it, and the
// folder reached by another path (a symbolic link, "..") is the same folder with the same lock.
// The operating system drops the lock when the holding process ends, in whatever way it ends, so
// a folder left by a killed process is free for the next one. A lock is held as long as its
// FolderLock lives.

#include <filesystem>
#include <string>

namespace Engine {

class FolderLock final {
public:
    enum class Outcome { Held, InUse, Failed };

    // Opens the folder, which must exist, and tries to lock it without waiting.
    static FolderLock TryLock(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    [[nodiscard]] Outcome outcome() const noexcept { return result; }
    [[nodiscard]] bool held() const noexcept { return result == Outcome::Held; }
    // Why the lock could not be had, on one line ("cannot open '/a/b': No such file or directory");
    // empty when it is held.
    [[nodiscard]] const std::string& problem() const noexcept { return reason; }
    // The open folder while the lock is held, else -1: a name relative to it (openat) is one in the
    // locked folder, wherever that has been moved.
    [[nodiscard]] int descriptor() const noexcept { return fd; }
    // Whether the path names the locked folder now (the same device and inode): false once the
    // folder has been deleted or moved away, or another stands at the path, and when none is held.
    [[nodiscard]] bool IsAt(const std::filesystem::path& folder) const noexcept;

private:
    FolderLock(int descriptor, Outcome outcome, std::string problem);
    void Release() noexcept;

    int fd = -1;
    Outcome result = Outcome::Failed;
    std::string reason;
};

}  // namespace Engine
