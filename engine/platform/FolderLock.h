#pragma once

// A lock on a folder that one process holds at a time: an exclusive advisory lock (flock) on a
// lock file in the folder. The operating system drops the lock when the holding process ends, in
// whatever way it ends, so a folder left by a killed process is free for the next one; the lock
// file itself stays and is reused. A lock is held as long as its FolderLock lives.

#include <filesystem>
#include <string>

namespace Engine {

class FolderLock final {
public:
    enum class Outcome { Held, InUse, Failed };

    // Makes the lock file when it is missing and tries to lock it without waiting.
    static FolderLock TryLock(const std::filesystem::path& lockFile);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    [[nodiscard]] Outcome outcome() const noexcept { return result; }
    [[nodiscard]] bool held() const noexcept { return result == Outcome::Held; }
    // Why the lock could not be had, on one line ("cannot open '/a/b.lock': Permission denied");
    // empty when it is held.
    [[nodiscard]] const std::string& problem() const noexcept { return reason; }

private:
    FolderLock(int descriptor, Outcome outcome, std::string problem);
    void Release() noexcept;

    int fd = -1;
    Outcome result = Outcome::Failed;
    std::string reason;
};

}  // namespace Engine
