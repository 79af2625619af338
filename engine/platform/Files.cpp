#include "engine/platform/Files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"

namespace Engine::Files {
namespace {

std::atomic<long long> failAfterBytes{-1};
std::mutex temporaryNumbersMutex;
std::deque<std::uint32_t> temporaryNumbers;   // drawn before the random ones (a test seam)

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// A descriptor, closed at scope end.
class Descriptor final {
public:
    explicit Descriptor(int descriptor) noexcept : fd(descriptor) {}
    ~Descriptor() { (void)Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const noexcept { return fd; }
    [[nodiscard]] bool valid() const noexcept { return fd >= 0; }
    // Closes it now; false, with errno set, when the close reports a write that failed.
    bool Close() noexcept {
        const int closing = std::exchange(fd, -1);
        return closing < 0 || ::close(closing) == 0;
    }

private:
    int fd = -1;
};

// Opened without waiting: a FIFO opens at once, writer or none, and is refused once it is seen to be
// one; O_NOCTTY keeps a terminal in the file's place from becoming the game's.
constexpr int readFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// What stands at a path that is no regular file, as a message says it.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISSOCK(mode)) return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    return "is not a regular file";
}

// Why a file could not be opened (a name in the folder of folderFd), errno as the open left it:
// what stands there when that is no regular file (a socket cannot be opened at all), else the
// system's reason.
std::string WhyNotOpened(int folderFd, const char* name) {
    const int error = errno;
    struct stat info {};
    if (::fstatat(folderFd, name, &info, 0) == 0 && !S_ISREG(info.st_mode)) return KindOf(info.st_mode);
    return std::string("cannot be opened: ") + std::strerror(error);
}

// One read, again when a signal cut it short.
ssize_t ReadSome(int fd, void* into, std::size_t size) noexcept {
    ssize_t got = 0;
    do {
        got = ::read(fd, into, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

constexpr std::size_t chunkBytes = std::size_t{64} * 1024;

template <class Bytes>
ReadResult<Bytes> ReadWhole(const std::filesystem::path& file, std::optional<std::uint64_t> maxBytes) {
    ReadResult<Bytes> result;
    const Descriptor fd(::open(file.c_str(), readFlags));
    if (!fd.valid()) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.outcome = ReadOutcome::Unreadable;
        result.problem = WhyNotOpened(AT_FDCWD, file.c_str());
        return result;
    }
    result.outcome = ReadOutcome::Unreadable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.problem = Errno("cannot be read");
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = KindOf(info.st_mode);
        return result;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t limit = maxBytes.value_or(std::numeric_limits<std::uint64_t>::max());
    const auto tooLarge = [limit](std::uint64_t bytes) {
        return "is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(limit) + " it may have";
    };
    if (size > limit) {
        result.problem = tooLarge(size);
        return result;
    }
    try {
        result.bytes.resize(static_cast<std::size_t>(size));
        std::size_t filled = 0;
        while (filled < result.bytes.size()) {
            const ssize_t got = ReadSome(fd.get(), result.bytes.data() + filled, result.bytes.size() - filled);
            if (got < 0) {
                result.problem = Errno("cannot be read");
                result.bytes = {};
                return result;
            }
            if (got == 0) break;   // it shrank while it was read
            filled += static_cast<std::size_t>(got);
        }
        result.bytes.resize(filled);
        // It may have grown while it was read: the rest, up to the limit.
        std::array<char, 4096> more{};
        for (ssize_t got = 0; filled == size && (got = ReadSome(fd.get(), more.data(), more.size())) != 0;) {
            if (got < 0) {
                result.problem = Errno("cannot be read");
                result.bytes = {};
                return result;
            }
            if (result.bytes.size() + static_cast<std::uint64_t>(got) > limit) {
                result.problem = tooLarge(result.bytes.size() + static_cast<std::uint64_t>(got));
                result.bytes = {};
                return result;
            }
            const auto* first = reinterpret_cast<const typename Bytes::value_type*>(more.data());
            result.bytes.insert(result.bytes.end(), first, first + got);
        }
    } catch (const std::exception&) {
        // Only the buffer's growth throws: a file that memory cannot hold.
        result.bytes = {};
        result.problem = "needs more memory than there is to be read (" + std::to_string(size) + " bytes)";
        return result;
    }
    result.outcome = ReadOutcome::Read;
    return result;
}

// A write goes first to the file's name followed by ".tmp" and up to this many digits.
constexpr std::size_t temporaryDigits = 6;
constexpr std::string_view temporaryInfix = ".tmp";

std::uint32_t TemporaryNumber() {
    {
        const std::lock_guard<std::mutex> lock(temporaryNumbersMutex);
        if (!temporaryNumbers.empty()) {
            const std::uint32_t number = temporaryNumbers.front();
            temporaryNumbers.pop_front();
            return number;
        }
    }
    std::random_device device;
    return device() % 1'000'000;
}

std::string TemporaryFor(const std::string& name) {
    return name + std::string(temporaryInfix) + std::to_string(TemporaryNumber());
}

// Whether the name is one TemporaryFor gives for the file named written: that name, ".tmp" and one
// to six digits.
bool IsTemporaryOf(std::string_view name, std::string_view written) {
    const std::size_t digitsAt = written.size() + temporaryInfix.size();
    if (name.size() <= digitsAt || name.substr(0, written.size()) != written ||
        name.substr(written.size(), temporaryInfix.size()) != temporaryInfix) {
        return false;
    }
    const std::string_view digits = name.substr(digitsAt);
    return digits.size() <= temporaryDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where a write lands: a name in the folder of folderFd. For a file in the data folder that the game
// holds, that folder's own descriptor, so that the write lands in it even when it is moved between
// the folder's word and the write, and never in another folder made at its path; else the working
// folder's, with the file's whole path as the name.
struct Place {
    int folderFd = AT_FDCWD;
    std::string name;
};

// Before a write: a file in the current runtime's data folder waits for the folder's word (which
// makes the folder when it is missing); the folder of any other file must be there.
std::string PrepareFolderOf(const std::filesystem::path& file, Place& place) {
    place = {AT_FDCWD, file.string()};
    DataFolder* data = DataFolder::CurrentOrNull();
    if (data == nullptr || !data->Holds(file)) return {};
    std::string problem = data->ReadyForWriting();
    if (problem.empty() && data->descriptor() >= 0) place = {data->descriptor(), file.filename().string()};
    return problem;
}

// Makes a write into the folder durable: the rename, or the file made.
void SyncFolder(const Place& place, const std::filesystem::path& file) {
    if (place.folderFd != AT_FDCWD) {
        ::fsync(place.folderFd);
        return;
    }
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.valid()) ::fsync(folderFd.get());
}

// Writes all the bytes; false, with errno set, when a write fails (a full disk, a file-size limit:
// EFBIG, since the app ignores SIGXFSZ).
bool WriteAll(int fd, std::string_view bytes) noexcept {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ReadResult<std::string> Read(const std::filesystem::path& file, std::optional<std::uint64_t> maxBytes) {
    return ReadWhole<std::string>(file, maxBytes);
}

ReadResult<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file,
                                                std::optional<std::uint64_t> maxBytes) {
    return ReadWhole<std::vector<std::uint8_t>>(file, maxBytes);
}

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    ReadResult<std::string> result = Read(file);
    if (!result.read()) return std::nullopt;
    return std::move(result.bytes);
}

bool HoldsBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    const Descriptor fd(::open(file.c_str(), readFlags));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) != bytes.size()) {
        return false;
    }
    std::vector<std::uint8_t> chunk(std::min(chunkBytes, std::max<std::size_t>(bytes.size(), 1)));
    std::size_t compared = 0;
    for (;;) {
        const ssize_t got = ReadSome(fd.get(), chunk.data(), chunk.size());
        if (got < 0) return false;
        if (got == 0) return compared == bytes.size();
        const auto count = static_cast<std::size_t>(got);
        if (count > bytes.size() - compared ||
            !std::equal(chunk.begin(), chunk.begin() + got, bytes.begin() + static_cast<std::ptrdiff_t>(compared))) {
            return false;
        }
        compared += count;
    }
}

std::string WriteAtomically(const std::filesystem::path& file, std::string_view bytes) {
    Place place;
    if (std::string problem = PrepareFolderOf(file, place); !problem.empty()) return problem;
    // A fresh name that nothing stands on: never a file or a link that someone put there.
    std::string temporary;
    int opened = -1;
    for (int attempt = 0; attempt < 100 && opened < 0; ++attempt) {
        temporary = TemporaryFor(place.name);
        opened =
            ::openat(place.folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (opened < 0 && errno != EEXIST) break;
    }
    if (opened < 0) {
        const std::filesystem::path tried =
            place.folderFd == AT_FDCWD ? std::filesystem::path(temporary) : file.parent_path() / temporary;
        return Errno("cannot create '" + ShownPath(tried) + "'");
    }
    Descriptor fd(opened);
    const auto fail = [&fd, &place, &temporary](std::string reason) {
        (void)fd.Close();
        ::unlinkat(place.folderFd, temporary.c_str(), 0);
        return reason;
    };

    const long long limit = failAfterBytes.load();
    if (limit >= 0 && static_cast<unsigned long long>(limit) < bytes.size()) {
        if (!WriteAll(fd.get(), bytes.substr(0, static_cast<std::size_t>(limit)))) return fail(Errno("write failed"));
        return fail("write failed: injected failure");
    }
    if (!WriteAll(fd.get(), bytes)) return fail(Errno("write failed"));
    if (::fsync(fd.get()) != 0) return fail(Errno("fsync failed"));
    if (!fd.Close()) return fail(Errno("close failed"));
    if (::renameat(place.folderFd, temporary.c_str(), place.folderFd, place.name.c_str()) != 0) {
        return fail(Errno("rename failed"));
    }
    SyncFolder(place, file);
    return {};
}

std::string Append(const std::filesystem::path& file, std::string_view bytes) {
    Place place;
    if (std::string problem = PrepareFolderOf(file, place); !problem.empty()) return problem;
    // Without waiting: a FIFO with no reader refuses at once rather than blocking until one comes.
    const Descriptor fd(::openat(place.folderFd, place.name.c_str(),
                                 O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
    if (!fd.valid()) return WhyNotOpened(place.folderFd, place.name.c_str());
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Errno("cannot be appended to");
    if (!S_ISREG(info.st_mode)) return KindOf(info.st_mode);
    if (!WriteAll(fd.get(), bytes)) {
        const std::string reason = Errno("write failed");
        // What was there stays, and no part of these bytes.
        (void)::ftruncate(fd.get(), info.st_size);
        return reason;
    }
    return {};
}

std::string PrepareWritableFolder(const std::filesystem::path& folder) {
    // The path comes from outside (the command line): keep the answer on one line.
    const std::string shown = ShownPath(folder);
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

std::vector<std::string> RemoveLeftOverTemporaries(const std::filesystem::path& folder,
                                                   const std::vector<std::string>& writtenNames) {
    std::vector<std::string> removed;
    std::error_code error;
    for (std::filesystem::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        const std::string name = at->path().filename().string();
        const bool temporary =
            std::any_of(writtenNames.begin(), writtenNames.end(),
                        [&name](const std::string& written) { return IsTemporaryOf(name, written); });
        // The writes make regular files only: a link, a folder or anything else of such a name is someone's.
        std::error_code kindError;
        if (!temporary || at->symlink_status(kindError).type() != std::filesystem::file_type::regular) continue;
        std::error_code removeError;
        if (std::filesystem::remove(at->path(), removeError)) {
            removed.push_back(name);
        } else if (removeError) {
            Log::Warning("Files: cannot remove the left-over '%s': %s", ShownPath(at->path()).c_str(),
                         removeError.message().c_str());
        }
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::string ShownPath(const std::filesystem::path& path) {
    std::string shown = path.string();
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return shown;
}

void SetFailAfterBytesForTests(long long bytes) noexcept { failAfterBytes.store(bytes); }

void SetTemporaryNumbersForTests(std::vector<std::uint32_t> numbers) {
    const std::lock_guard<std::mutex> lock(temporaryNumbersMutex);
    temporaryNumbers.assign(numbers.begin(), numbers.end());
}

}  // namespace Engine::Files
