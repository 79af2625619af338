#include "engine/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace Engine::Files {
namespace {

std::atomic<long long> failAfterBytes{-1};

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A write goes first to the file's name followed by ".tmp" and up to this many digits.
constexpr std::size_t temporaryDigits = 6;
constexpr std::string_view temporaryInfix = ".tmp";

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
    std::random_device device;
    return file.parent_path() /
           (file.filename().string() + std::string(temporaryInfix) + std::to_string(device() % 1'000'000));
}

// Whether the name is one TemporaryFor gives: a name, ".tmp" and one to six digits.
bool IsTemporaryName(std::string_view name) {
    const std::size_t infix = name.rfind(temporaryInfix);
    if (infix == std::string_view::npos || infix == 0) return false;
    const std::string_view digits = name.substr(infix + temporaryInfix.size());
    return !digits.empty() && digits.size() <= temporaryDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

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
    const auto temporary = TemporaryFor(folder / file.filename());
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

std::vector<std::string> RemoveLeftOverTemporaries(const std::filesystem::path& folder) {
    std::vector<std::string> removed;
    std::error_code error;
    for (std::filesystem::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        const std::string name = at->path().filename().string();
        std::error_code kindError;
        if (!IsTemporaryName(name) || !at->is_regular_file(kindError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(at->path(), removeError)) {
            removed.push_back(name);
        } else if (removeError) {
            Log::Warning("Files: cannot remove the left-over '%s': %s", at->path().c_str(),
                         removeError.message().c_str());
        }
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

void SetFailAfterBytesForTests(long long bytes) noexcept { failAfterBytes.store(bytes); }

}  // namespace Engine::Files
