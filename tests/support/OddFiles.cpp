/*
 * Makes each file through system calls and keeps no descriptor open, so only the file on disk
 * outlives the call.
 */
#include "support/OddFiles.h"

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

bool MakeSparseFile(const std::filesystem::path& file, std::uint64_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Sets the length without writing data, after O_TRUNC has emptied an existing file.
    const bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    ::close(fd);
    return made;
}

bool MakeSocketFile(const std::filesystem::path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Leaves room for the terminating zero: with a 108-byte sun_path, 107 characters fit and 108
    // are refused.
    if (file.string().size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, file.c_str(), file.string().size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Bind creates the file and fails if the path exists; closing the socket does not remove it.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace TestSupport
