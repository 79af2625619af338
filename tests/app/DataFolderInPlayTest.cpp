// The data folder around the save, as a player or a shell meets it: a save file far larger than any
// the game writes, or one that memory cannot hold, is a damaged save (the save before loads and the
// player is told), and a kept copy of any size is never read whole; nothing in place of a file the
// game reads stops or hangs it; a folder deleted or moved under a running game never lets two games
// run on one path; a file-size limit set by a shell fails the save as a full disk does; and a
// folder's name with a line break leaves every message on one line.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/OddFiles.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"
#include "PomvaleBuildPaths.h"
#include "PomvaleRun.h"

namespace {

// The game started as a user or a shell starts it (PomvaleRun.h).
using namespace AppTest;
using testing::HasSubstr;

constexpr std::uint64_t mib = std::uint64_t{1} << 20;
constexpr std::uint64_t gib = std::uint64_t{1} << 30;

const std::filesystem::path& PlayedGame() {
    static const std::filesystem::path folder = std::filesystem::path(POMVALE_APP_TEST_DATA) / "AfterTheTutorial";
    return folder;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A played game's data folder: its save, the save before and the preferences.
void CopyPlayedGame(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    for (const char* name : {"SaveWorld.dat", "SaveWorld.previous.dat", "PlayerPrefs.json"}) {
        std::filesystem::copy_file(PlayedGame() / name, data / name, std::filesystem::copy_options::overwrite_existing);
    }
}

// The played game's save before, loaded because the save did not load: what the player is told.
constexpr const char* theSaveBeforeLoaded = "so the game saved before it was loaded";

// Faults caught: a save file of 64 GiB, or of 1 GiB with less memory than that, let the out-of-memory
// error out of the load, so that a new game started without a word and was saved over the save and
// then over the save before; and a kept copy of 1 GiB read whole to be compared with a small damaged
// save did the same. A file far larger than any save is damaged from its size alone and is put aside
// unread; a kept copy is compared by its size first. (The files are holes: nothing of them is on the
// disk, and none is read.)
TEST(DataFolderInPlay, AFileFarLargerThanAnySaveIsADamagedSaveAndNoKeptCopyIsReadWhole) {
    struct Case {
        const char* name;
        std::uint64_t saveBytes;       // 0: a damaged save of 100 bytes
        std::uint64_t keptCopyBytes;   // the size of SaveWorld.broken.3.dat; 0: none
        bool memoryLimited;            // under a 1 GB limit of address space, as `ulimit -v 1000000`
        const char* keptAs;
    };
    const Case cases[] = {
        {"a save of 64 GiB, more than the machine's memory", 64 * gib, 0, false, "SaveWorld.broken.1.dat"},
        {"a save of 1 GiB with 1 GB of memory", gib, 0, true, "SaveWorld.broken.1.dat"},
        {"a small damaged save beside a kept copy of 1 GiB, with 1 GB of memory", 0, gib, true,
         "SaveWorld.broken.4.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir folder;
        const std::filesystem::path data = folder / "data";
        CopyPlayedGame(data);
        if (c.saveBytes > 0) {
            ASSERT_TRUE(TestSupport::MakeSparseFile(data / "SaveWorld.dat", c.saveBytes));
        } else {
            std::filesystem::resize_file(data / "SaveWorld.dat", 100);
        }
        if (c.keptCopyBytes > 0) {
            ASSERT_TRUE(TestSupport::MakeSparseFile(data / "SaveWorld.broken.3.dat", c.keptCopyBytes));
        }
        // The sanitizers' shadow memory alone needs far more address space than the limit.
        const std::string limit = c.memoryLimited && !TestSupport::addressSanitizer ? "ulimit -v 1000000;" : "";
        const Outcome run =
            RunPomvale(folder, limit + " timeout 20", "--headless --frames 3 --data-dir " + Quoted(data));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr(theSaveBeforeLoaded));
        EXPECT_THAT(run.err, HasSubstr(std::string("put aside, unchanged, as ") + c.keptAs));
        std::error_code error;
        EXPECT_EQ(std::filesystem::file_size(data / c.keptAs, error), c.saveBytes > 0 ? c.saveBytes : 100u);
        if (c.keptCopyBytes > 0) {
            EXPECT_EQ(std::filesystem::file_size(data / "SaveWorld.broken.3.dat", error), c.keptCopyBytes);
        }
        EXPECT_LT(std::filesystem::file_size(data / "SaveWorld.dat", error), mib) << "no new save was written";
    }
}

// The peak of address space, in bytes, of a game that loads the played game's save before and plays
// its first frames.
std::uint64_t AddressSpaceOfAGame(const TestSupport::TempDir& folder) {
    const std::filesystem::path data = folder / "measured";
    CopyPlayedGame(data);
    std::filesystem::remove(data / "SaveWorld.dat");
    RunningPomvale game({"--headless", "--frames", "2000000000", "--dt", "1", "--data-dir", data.string()},
                        folder / "measured.txt");
    if (!game.started() || !AppearsSoon(data / "SaveWorld.dat")) return 0;
    std::ifstream status("/proc/" + std::to_string(game.id()) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmPeak:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

// Fault caught: running out of memory while a save was read let the error out of the load (a new
// game, the save before never tried). A save of 60 MiB, below the size any save may have, read by a
// game that has 32 MiB of address space more than it needs: reading it fails, which is a damaged
// save like any other.
TEST(DataFolderInPlay, RunningOutOfMemoryWhileLoadingIsADamagedSave) {
    if (TestSupport::addressSanitizer) GTEST_SKIP() << "the sanitizers' shadow memory needs more than any limit here";
    TestSupport::TempDir folder;
    const std::uint64_t needed = AddressSpaceOfAGame(folder);
    ASSERT_GT(needed, 0u) << "the game's address space could not be measured";
    const std::filesystem::path data = folder / "data";
    CopyPlayedGame(data);
    ASSERT_TRUE(TestSupport::MakeSparseFile(data / "SaveWorld.dat", 60 * mib));
    const std::string limit = "ulimit -v " + std::to_string((needed + 32 * mib) / 1024) + "; timeout 20";
    const Outcome run = RunPomvale(folder, limit, "--headless --frames 3 --data-dir " + Quoted(data));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("more memory"));
    EXPECT_THAT(run.err, HasSubstr(theSaveBeforeLoaded));
    EXPECT_THAT(run.err, HasSubstr("put aside, unchanged, as SaveWorld.broken.1.dat"));
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(data / "SaveWorld.broken.1.dat", error), 60 * mib);
}

enum class Kind { Folder, Fifo, Socket };

bool Make(Kind kind, const std::filesystem::path& at) {
    switch (kind) {
        case Kind::Folder: return std::filesystem::create_directory(at);
        case Kind::Fifo: return ::mkfifo(at.c_str(), 0644) == 0;
        case Kind::Socket: return TestSupport::MakeSocketFile(at);
    }
    return false;
}

bool Is(Kind kind, const std::filesystem::path& at) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(at, error).type();
    switch (kind) {
        case Kind::Folder: return type == std::filesystem::file_type::directory;
        case Kind::Fifo: return type == std::filesystem::file_type::fifo;
        case Kind::Socket: return type == std::filesystem::file_type::socket;
    }
    return false;
}

// Faults caught: a folder named PlayerPrefs.json or Notifications.json aborted every start (an
// uncaught error of the file stream); a FIFO of such a name hung the start for ever; a folder, FIFO or
// socket in place of SaveWorld.dat was never put aside, so that every later save was refused. Each
// file the game reads at its start has something else in its place at once; the game starts, plays
// and saves within seconds: the save is put aside as a damaged one (the save before loads), the
// preferences and the notifications are kept aside as their damaged files are, and the balance file
// is refused with a line in the log.
TEST(DataFolderInPlay, NothingInPlaceOfAFileTheGameReadsStopsOrHangsIt) {
    struct Case {
        const char* name;
        Kind kind;
        const char* what;   // as the log names it
    };
    const Case cases[] = {{"folders", Kind::Folder, "is a directory"},
                          {"FIFOs", Kind::Fifo, "is a FIFO"},
                          {"sockets", Kind::Socket, "is a socket"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir folder;
        const std::filesystem::path data = folder / "data";
        CopyPlayedGame(data);
        for (const char* name : {"SaveWorld.dat", "PlayerPrefs.json", "Notifications.json", "SaveBalance.dat"}) {
            std::filesystem::remove(data / name);
            ASSERT_TRUE(Make(c.kind, data / name)) << name;
        }
        const Outcome run = RunPomvale(folder, "timeout 20", "--headless --frames 3 --data-dir " + Quoted(data));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr(theSaveBeforeLoaded));
        EXPECT_TRUE(Is(c.kind, data / "SaveWorld.broken.1.dat")) << "the thing in place of the save was not put aside";
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "SaveWorld.dat")) << "the game did not save";
        EXPECT_TRUE(Is(c.kind, data / "PlayerPrefs.json.broken"));
        EXPECT_FALSE(Is(c.kind, data / "PlayerPrefs.json"));
        EXPECT_TRUE(Is(c.kind, data / "Notifications.json.broken"));
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "Notifications.json")) << "the reminder was not kept";
        EXPECT_THAT(run.err, HasSubstr("SaveBalance.dat' " + std::string(c.what)));
    }
}

// Faults caught: a folder in place of SaveWorld.previous.dat made every write of the save before fail
// with a log line only, and the run exit 0 as if all were kept. Beside a save that loads it fails the
// save (the save itself is written all the same); with no save, it is what the load tries, and it is
// put aside as a damaged save is.
TEST(DataFolderInPlay, AFolderInPlaceOfTheSaveBeforeIsAFailedSaveOrPutAside) {
    struct Case {
        const char* name;
        bool saveThere;
        int exitCode;
    };
    const Case cases[] = {{"beside a save that loads", true, 1}, {"with no save", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir folder;
        const std::filesystem::path data = folder / "data";
        CopyPlayedGame(data);
        std::filesystem::remove(data / "SaveWorld.previous.dat");
        std::filesystem::create_directory(data / "SaveWorld.previous.dat");
        if (!c.saveThere) std::filesystem::remove(data / "SaveWorld.dat");
        const Outcome run = RunPomvale(folder, "timeout 20", "--headless --frames 3 --data-dir " + Quoted(data));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "SaveWorld.dat"));
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_FALSE(lines.empty());
        if (c.saveThere) {
            EXPECT_EQ(lines.back(), "pomvale: the game could not be saved: cannot write '" +
                                        (data / "SaveWorld.previous.dat").string() +
                                        "': rename failed: Is a directory");
        } else {
            EXPECT_TRUE(Is(Kind::Folder, data / "SaveWorld.broken.1.dat"));
            EXPECT_THAT(run.err, HasSubstr("a new game was started"));
        }
    }
}

// The files of a folder, each with its kind, size and time of its last change: what tells whether
// anything wrote there.
using Listing = std::map<std::string, std::tuple<int, std::uintmax_t, std::int64_t>>;

Listing List(const std::filesystem::path& folder) {
    Listing listing;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        listing[entry.path().filename().string()] = {static_cast<int>(info.st_mode),
                                                     static_cast<std::uintmax_t>(info.st_size),
                                                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                                                         info.st_mtim.tv_nsec};
    }
    return listing;
}

// These tests wait for a running game's autosaves, a minute of its time (180 frames, as a frame
// takes in a third of a second at most) apart: a tenth of a second in the optimised build, twenty
// seconds and more in the unoptimised sanitizer build. There DataFolder's own tests run the same
// checks instead.
constexpr const char* autosavesTooSlow =
    "a game of the sanitizer build saves too seldom for these tests (DataFolder's tests run the checks)";

// Waits up to twenty seconds for the file to hold the part that many times.
bool SaysSoon(const std::filesystem::path& file, const std::string& part, std::size_t times = 1) {
    for (int i = 0; i < 400; ++i) {
        if (Count(Bytes(file), part) >= times) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Fault caught: a game whose data folder was deleted made it again at its next save without its
// lock, so that a second game ran beside it on the same path. The folder is made again, but only
// with its lock taken first: the second game stops.
TEST(DataFolderInPlay, AFolderDeletedUnderARunningGameIsMadeAgainOnlyWithItsLock) {
    if (TestSupport::addressSanitizer) GTEST_SKIP() << autosavesTooSlow;
    TestSupport::TempDir folder;
    const std::filesystem::path data = folder / "data";
    RunningPomvale first({"--headless", "--frames", "2000000000", "--dt", "1", "--data-dir", data.string()},
                         folder / "first.txt");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the first game never saved";
    // Not while it writes there.
    first.Pause();
    std::filesystem::remove_all(data);
    first.Resume();
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the first game did not save again";
    const Outcome second = RunPomvale(folder, "timeout 20", "--headless --frames 3 --data-dir " + Quoted(data));
    EXPECT_EQ(second.exitCode, 4) << second.err;
}

// Faults caught: a game whose data folder was moved away saved into the folder a second game had
// since made at the path and ran on, so that both saved over each other. The first game, finding
// another game's folder at its path, writes nothing there (nor into its old folder, which the path no
// longer names) and says why once; once the second game has gone, it takes the folder's lock and
// saves there, and a third game then stops.
TEST(DataFolderInPlay, AFolderMovedUnderARunningGameIsNotWrittenWhileAnotherGameRunsOnItsPath) {
    if (TestSupport::addressSanitizer) GTEST_SKIP() << autosavesTooSlow;
    TestSupport::TempDir folder;
    const std::filesystem::path data = folder / "data";
    const std::filesystem::path firstErr = folder / "first.txt";
    RunningPomvale first({"--headless", "--frames", "2000000000", "--dt", "1", "--data-dir", data.string()}, firstErr);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the first game never saved";
    first.Pause();
    std::filesystem::rename(data, folder / "moved");
    RunningPomvale second({"--headless", "--frames", "2000000000", "--dt", "1", "--data-dir", data.string()},
                          folder / "second.txt");
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the second game never saved";
    second.Pause();
    const Listing secondsFolder = List(data);
    const Listing movedFolder = List(folder / "moved");

    first.Resume();
    // Two of its saves refused.
    const bool refused = SaysSoon(firstErr, "SaveWorld: cannot write '" + (data / "SaveWorld.dat").string(), 2);
    first.Pause();
    ASSERT_TRUE(refused) << Bytes(firstErr);
    EXPECT_EQ(List(data), secondsFolder) << "the first game wrote into the second game's folder";
    EXPECT_EQ(List(folder / "moved"), movedFolder) << "the first game wrote where its path no longer leads";
    EXPECT_EQ(Count(Bytes(firstErr), "another game now runs on the folder at its path; nothing is written there"), 1u)
        << Bytes(firstErr);

    second.Kill();
    first.Resume();
    EXPECT_TRUE(SaysSoon(firstErr, "the game now holds the folder at that path")) << Bytes(firstErr);
    const Outcome third = RunPomvale(folder, "timeout 20", "--headless --frames 3 --data-dir " + Quoted(data));
    EXPECT_EQ(third.exitCode, 4) << third.err;
}

// The game as `(ulimit -f 2; pomvale ...)` in bash starts it: with files of 2,048 bytes at most (sh
// counts blocks of 512 bytes). Its errors reach err.txt through a pipe, which the limit does not
// touch, so that every line of them is kept; its output is dropped.
Outcome RunPomvaleUnderAFileSizeLimit(const TestSupport::TempDir& folder, const std::string& arguments) {
    const std::string command = "( ulimit -f 4; timeout 20 '" + std::string(POMVALE_EXECUTABLE) + "' " + arguments +
                                " 2>&1 > /dev/null; echo $? > " + Quoted(folder / "exit.txt") + " ) | cat > " +
                                Quoted(folder / "err.txt");
    Outcome outcome;
    if (std::system(command.c_str()) != 0) return outcome;
    outcome.err = folder.ReadFile("err.txt");
    const std::string exitCode = folder.ReadFile("exit.txt");
    if (!exitCode.empty()) outcome.exitCode = std::stoi(exitCode);
    return outcome;
}

// Fault caught: `(ulimit -f 2; pomvale --headless ...)` killed the game with SIGXFSZ (status 153, no
// reason, a temporary file of 2,048 bytes left behind). The write past the limit fails as a write: the
// temporary goes, the files there stay whole, and the run exits 1 with the reason on its last line,
// as on a full disk.
TEST(DataFolderInPlay, AFileSizeLimitSetByAShellFailsTheSaveAsAFullDiskDoes) {
    struct Case {
        const char* name;
        bool played;
    };
    const Case cases[] = {{"a new game", false}, {"a played game", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir folder;
        const std::filesystem::path data = folder / "data";
        if (c.played) CopyPlayedGame(data);
        const Outcome run = RunPomvaleUnderAFileSizeLimit(folder, "--headless --frames 3 --data-dir " + Quoted(data));
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_THAT(lines.back(), testing::StartsWith("pomvale: the game could not be saved: "));
        EXPECT_THAT(lines.back(), HasSubstr("File too large"));
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << entry.path().filename() << " was left behind";
        }
        if (c.played) {
            EXPECT_TRUE(Bytes(data / "SaveWorld.dat") == Bytes(PlayedGame() / "SaveWorld.dat"));
            EXPECT_TRUE(Bytes(data / "SaveWorld.previous.dat") == Bytes(PlayedGame() / "SaveWorld.previous.dat"));
        } else {
            EXPECT_FALSE(std::filesystem::exists(data / "SaveWorld.dat"));
        }
    }
}

// Fault caught: the one-line reasons broke into two lines where the folder's name held a line break.
// Every message that names the folder shows the break as "?", as the message about an unusable
// folder does.
TEST(DataFolderInPlay, AFolderNameWithALineBreakLeavesEveryMessageOnOneLine) {
    TestSupport::TempDir folder;
    const std::filesystem::path data = folder / "two\nlines";
    const std::string shown = folder.Path().string() + "/two?lines";
    const std::string arguments = "--headless --frames 3 --data-dir " + Quoted(data);
    std::unique_ptr<RunningPomvale> running;
    struct Case {
        const char* name;
        std::function<Outcome()> run;
        int exitCode;
        std::string told;   // within one line
    };
    const Case cases[] = {
        {"a damaged save",
         [&] {
             std::filesystem::resize_file(data / "SaveWorld.dat", 100);
             return RunPomvale(folder, "timeout 20", arguments);
         },
         0, "put aside, unchanged, as SaveWorld.broken.1.dat in " + shown + "."},
        {"a save past a file-size limit", [&] { return RunPomvaleUnderAFileSizeLimit(folder, arguments); }, 1,
         "pomvale: the game could not be saved: cannot write '" + shown +
             "/SaveWorld.dat': write failed: File too large"},
        {"a second game on the folder in use",
         [&] {
             running = std::make_unique<RunningPomvale>(std::vector<std::string>{"--headless", "--frames", "2000000000",
                                                                                 "--data-dir", data.string()},
                                                        folder / "running.txt");
             // The reminder is written once the game holds the folder.
             EXPECT_TRUE(AppearsSoon(data / "Notifications.json"));
             return RunPomvale(folder, "timeout 20", arguments);
         },
         4, "pomvale: another Pomvale is running on the data folder " + shown + "; close it first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        CopyPlayedGame(data);
        const Outcome run = c.run();
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err.find("two\nlines"), std::string::npos) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const std::string& line) {
            return line.find(c.told) != std::string::npos;
        })) << run.err;
    }
}

}  // namespace
