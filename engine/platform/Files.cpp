#include "engine/platform/Files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace Engine::Files {
namespace {

std::atomic<long long> failAfterBytes{-1};

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string WriteAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(folder, error);
    std::random_device device;
    const auto temporary = folder / (file.filename().string() + ".tmp" + std::to_string(device() % 1000000));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno(("cannot create '" + temporary.string() + "'").c_str());

    const long long limit = failAfterBytes.load();
    std::size_t toWrite = bytes.size();
    bool injected = false;
    if (limit >= 0 && static_cast<unsigned long long>(limit) < toWrite) {
        toWrite = static_cast<std::size_t>(limit);
        injected = true;
    }
    std::size_t written = 0;
    while (written < toWrite) {
        const ssize_t n = ::write(fd, bytes.data() + written, toWrite - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string reason = Errno("write failed");
            ::close(fd);
            std::filesystem::remove(temporary, error);
            return reason;
        }
        written += static_cast<std::size_t>(n);
    }
    if (injected) {
        ::close(fd);
        std::filesystem::remove(temporary, error);
        return "write failed: injected failure";
    }
    if (::fsync(fd) != 0) {
        const std::string reason = Errno("fsync failed");
        ::close(fd);
        std::filesystem::remove(temporary, error);
        return reason;
    }
    ::close(fd);
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = Errno("rename failed");
        std::filesystem::remove(temporary, error);
        return reason;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

std::string PrepareWritableFolder(const std::filesystem::path& folder) {
    // The path comes from outside (the command line): keep the answer on one line.
    std::string shown = folder.string();
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    if (folder.empty()) return "no folder was given";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create '" + shown + "': " + error.message();
    std::random_device device;
    const auto probe = folder / (".write-check" + std::to_string(device() % 1000000));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write in '" + shown + "': " + std::strerror(errno);
    ::close(fd);
    std::filesystem::remove(probe, error);
    return {};
}

void SetFailAfterBytesForTests(long long bytes) noexcept { failAfterBytes.store(bytes); }

}  // namespace Engine::Files
