/*
 * Ties an exclusive lock on a folder to one open descriptor, which passes from object to object by
 * move and is closed by its last owner. An object without the lock has descriptor -1, which makes
 * Release do nothing and IsAt answer false.
 */
#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Files.h"

namespace Engine {

FolderLock FolderLock::TryLock(const std::filesystem::path& folder) {
    // Close-on-exec: a program the process starts must not hold the lock after the process ends.
    const std::string shown = Files::ShownPath(folder);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return FolderLock(-1, Outcome::Failed, "cannot open '" + shown + "': " + std::strerror(errno));
    }
    int locked = 0;
    do {
        // The lock belongs to this opening of the folder, so a second TryLock on it, even in the
        // same process, is refused while the first lives.
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return FolderLock(descriptor, Outcome::Held, {});
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK) return FolderLock(-1, Outcome::InUse, "'" + shown + "' is locked by another process");
    return FolderLock(-1, Outcome::Failed, "cannot lock '" + shown + "': " + std::strerror(error));
}

bool FolderLock::IsAt(const std::filesystem::path& folder) const noexcept {
    struct stat locked {};
    struct stat there {};
    // fstat follows the open folder wherever it was moved, while stat looks the path up afresh; a
    // path that cannot be looked up counts as no match.
    return fd >= 0 && ::fstat(fd, &locked) == 0 && ::stat(folder.c_str(), &there) == 0 &&
           locked.st_dev == there.st_dev && locked.st_ino == there.st_ino;
}

FolderLock::FolderLock(int descriptor, Outcome outcome, std::string problem)
    : fd(descriptor), result(outcome), reason(std::move(problem)) {}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), result(other.result), reason(std::move(other.reason)) {
    // Otherwise the emptied object would still report held() with descriptor -1.
    other.result = Outcome::Failed;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Overwriting fd without closing it would leak the descriptor and keep the old folder
        // locked.
        Release();
        fd = std::exchange(other.fd, -1);
        result = other.result;
        reason = std::move(other.reason);
        other.result = Outcome::Failed;
    }
    return *this;
}

FolderLock::~FolderLock() { Release(); }

// Closing the only descriptor of the open folder ends the lock.
void FolderLock::Release() noexcept {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace Engine
