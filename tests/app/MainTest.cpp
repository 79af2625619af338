// The executable as a user runs it: where the data folder cannot be used, a run nobody watches
// fails with one line saying why, since nothing it does could be saved, and a windowed run tells the
// player and plays on; where there is no display, a windowed run says so and stops; a command line
// it cannot honour is refused with the reason; a second game on a data folder in use stops,
// whatever became of the files in it; a headless run whose last save failed fails with the reason;
// and on a disk that fills, a damaged save is kept whole.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "PomvaleBuildPaths.h"
#include "PomvaleRun.h"
#include "PomvaleWindow.h"

namespace {

// The game started as a user or a shell starts it (PomvaleRun.h).
using namespace AppTest;

TEST(Main, AHeadlessRunWithAnUnusableDataFolderFailsWithOneLine) {
    TestSupport::TempDir folder;
    folder.WriteFile("a file", "not a folder");
    std::filesystem::create_directories(folder / "read-only");
    std::filesystem::permissions(folder / "read-only",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* name;
        std::filesystem::path dataDir;
        const char* reason;
        bool onlyWhenPermissionsHold;   // root writes into a read-only folder all the same
    };
    const Case cases[] = {
        {"a folder under a regular file", folder / "a file" / "data", "Not a directory", false},
        {"a read-only folder", folder / "read-only", "Permission denied", true},
        {"a folder that cannot be made in a read-only one", folder / "read-only" / "data", "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onlyWhenPermissionsHold && ::geteuid() == 0) continue;
        const Outcome run = RunPomvale(folder, "", "--headless --frames 3 --data-dir " + Quoted(c.dataDir));
        EXPECT_EQ(run.exitCode, 1);
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_THAT(lines[0],
                    testing::StartsWith("pomvale: the data folder cannot be used, so nothing could be saved: "));
        EXPECT_THAT(lines[0], testing::HasSubstr(c.reason));
    }
    // The same run with a folder it can use succeeds and saves there.
    const Outcome fine = RunPomvale(folder, "", "--headless --frames 3 --data-dir " + Quoted(folder / "fine"));
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    std::filesystem::permissions(folder / "read-only", std::filesystem::perms::owner_all);
}

// Also a fault caught: the temporary files of writes cut short (by a kill, or by a file-size limit)
// left in the folder for ever. The game that takes the folder over removes those; a game that finds
// the folder in use leaves them, as they may be the running game's own writes.
TEST(Main, ASecondGameOnADataFolderInUseSaysSoAndAKilledGamesFolderIsTakenOverWithoutItsLeftOvers) {
    TestSupport::TempDir folder;
    const std::filesystem::path data = folder / "data";
    RunningPomvale first({"--headless", "--frames", "2000000000", "--data-dir", data.string()});
    ASSERT_TRUE(first.started());
    // The first frame saves, and the lock is taken before the game starts.
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the first game never saved";
    const std::vector<std::string> leftOver = {"SaveWorld.dat.tmp123456", "SaveWorld.previous.dat.tmp7",
                                               "PlayerPrefs.json.tmp42"};
    // Names that only look like a temporary's are the player's, and so is anything not a regular file.
    const std::vector<std::string> others = {
        "SaveWorld.dat.tmp", "SaveWorld.dat.tmpx1",        "notes.txt", "holiday.tmp2024", "MyNotes.txt.tmp1",
        "backup.tmp000001",  "SaveWorld.broken.3.dat.tmp7"};
    for (const std::string& name : leftOver) std::ofstream(data / name) << "cut short";
    for (const std::string& name : others) std::ofstream(data / name) << "someone's";
    std::filesystem::create_directory(data / "SaveWorld.dat.tmp55");
    std::filesystem::create_symlink(data / "notes.txt", data / "PlayerPrefs.json.tmp56");

    const Outcome second = RunPomvale(folder, "", "--headless --frames 3 --data-dir " + Quoted(data));
    EXPECT_EQ(second.exitCode, 4);
    const std::vector<std::string> lines = Lines(second.err);
    ASSERT_EQ(lines.size(), 1u) << second.err;
    EXPECT_EQ(lines[0], "pomvale: another Pomvale is running on the data folder " + data.string() + "; close it first");
    for (const std::string& name : leftOver) EXPECT_TRUE(std::filesystem::exists(data / name)) << name;

    first.Kill();
    const Outcome third = RunPomvale(folder, "", "--headless --frames 3 --data-dir " + Quoted(data));
    EXPECT_EQ(third.exitCode, 0) << third.err;
    // The killed game's reminder was replaced by the new start's, not joined by it.
    EXPECT_EQ(Count(folder.ReadFile("data/Notifications.json"), "We miss you"), 1u);
    for (const std::string& name : leftOver) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(data / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(data / "SaveWorld.dat.tmp55"));
    EXPECT_TRUE(std::filesystem::is_symlink(data / "PlayerPrefs.json.tmp56"));
}

// Fault caught: a second game running on a folder in use once the lock file was deleted, or put
// back as a copy (as a backup tool or a sync client may do), so that both save over each other.
TEST(Main, ASecondGameStopsWhateverBecameOfTheFilesInTheFolderInUse) {
    TestSupport::TempDir folder;
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_directory_symlink(data, folder / "link");
    RunningPomvale first({"--headless", "--frames", "2000000000", "--data-dir", data.string()});
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the first game never saved";
    const std::filesystem::path lockFile = data / "Pomvale.lock";
    struct Case {
        const char* name;
        std::function<void()> change;
        std::filesystem::path dataDir;
    };
    const Case cases[] = {
        {"the lock file deleted", [&lockFile] { std::filesystem::remove(lockFile); }, data},
        {"the lock file put back as a copy",
         [&lockFile, &folder] {
             std::ofstream(folder / "copy.lock") << "";
             std::filesystem::rename(folder / "copy.lock", lockFile);
         },
         data},
        {"every file of the folder deleted",
         [&data] {
             for (const auto& entry : std::filesystem::directory_iterator(data)) std::filesystem::remove(entry.path());
         },
         data},
        {"the folder through a symbolic link", [] {}, folder / "link"},
        {"the folder through a path with ..", [] {}, data / ".." / "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const Outcome second = RunPomvale(folder, "", "--headless --frames 3 --data-dir " + Quoted(c.dataDir));
        EXPECT_EQ(second.exitCode, 4) << second.err;
        const std::vector<std::string> lines = Lines(second.err);
        ASSERT_EQ(lines.size(), 1u) << second.err;
        EXPECT_EQ(lines[0],
                  "pomvale: another Pomvale is running on the data folder " + c.dataDir.string() + "; close it first");
    }
}

// The game with files no larger than limitBytes (the signal of the limit ignored, so that a write
// past it fails as a full disk's does), its standard output dropped and its errors read from a pipe.
Outcome RunPomvaleWithFileSizeLimit(rlim_t limitBytes, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), POMVALE_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Outcome outcome;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        outcome.err.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

// Fault caught: a headless run whose every save failed exiting 0, so that nobody learns that
// nothing of it was kept. Its last line says why, on one line.
TEST(Main, AHeadlessRunWhoseLastSaveFailedExitsOneWithTheReason) {
    TestSupport::TempDir folder;
    const Outcome limited =
        RunPomvaleWithFileSizeLimit(1024, {"--headless", "--frames", "3", "--data-dir", (folder / "data").string()});
    EXPECT_EQ(limited.exitCode, 1) << limited.err;
    const std::vector<std::string> lines = Lines(limited.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), testing::StartsWith("pomvale: the game could not be saved: "));
    EXPECT_THAT(lines.back(), testing::HasSubstr("File too large"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "SaveWorld.dat"));

    const Outcome roomy = RunPomvaleWithFileSizeLimit(RLIM_INFINITY, {"--headless", "--frames", "3", "--data-dir",
                                                                      (folder / "data").string()});
    EXPECT_EQ(roomy.exitCode, 0) << roomy.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "SaveWorld.dat"));
}

// Runs the shell script in a mount namespace of its own with a tmpfs of sizeKb mounted on its
// first argument, so that the file system goes when the script ends, whatever happens. False, with
// the reason in why, where no such file system can be made here.
bool WithSmallFileSystem(const TestSupport::TempDir& folder, int sizeKb, const std::string& script,
                         const std::vector<std::filesystem::path>& arguments, std::string& why) {
    // Root needs no user namespace (one may be refused to it in a container).
    const char* unshare = ::geteuid() == 0 ? "unshare --mount" : "unshare --user --map-root-user --mount";
    std::string command = std::string(unshare) + " sh -c 'mount -t tmpfs -o size=" + std::to_string(sizeKb) +
                          "k pomvale-test \"$1\" && touch \"$0.mounted\" && " + script + "' " +
                          Quoted(folder / "script");
    for (const std::filesystem::path& argument : arguments) command += " " + Quoted(argument);
    command += " 2> " + Quoted(folder / "unshare.txt");
    std::filesystem::remove(folder / "script.mounted");
    const int status = std::system(command.c_str());
    if (std::filesystem::exists(folder / "script.mounted")) return true;
    why = folder.ReadFile("unshare.txt");
    if (why.empty()) why = "status " + std::to_string(status);
    return false;
}

// Faults caught: a damaged save overwritten on a nearly full disk because the copy meant to keep
// it found no room. A real small file system (a tmpfs of 64 KB in a mount namespace that ends with
// the test) holds a damaged save of 12 KB and a file that leaves little room beside it: the damaged
// bytes are kept whole; where the game's saves find no room either, the run exits 1 with the reason.
TEST(Main, OnANearlyFullDiskADamagedSaveIsKeptWhole) {
    TestSupport::TempDir folder;
    std::string damaged(std::size_t{12} * 1024, '\0');
    for (std::size_t i = 0; i < damaged.size(); ++i) damaged[i] = static_cast<char>(0x5A ^ (i * 31));
    folder.WriteFile("damaged.dat", damaged);
    // $1 the data folder, $2 the damaged save, $3 the game, $4 where the outcome goes. It fills all
    // but $5 KB of the room, runs the game and keeps what the game left.
    const std::string script =
        "cp \"$2\" \"$1/SaveWorld.dat\"; left=$(df -k --output=avail \"$1\" | tail -n 1); "
        "head -c $(( (left - $5) * 1024 )) /dev/zero > \"$1/filler\"; "
        "\"$3\" --headless --frames 3 --data-dir \"$1\" > \"$4/out.txt\" 2> \"$4/err.txt\"; "
        "echo $? > \"$4/exit.txt\"; rm \"$1/filler\"; cp -R \"$1/.\" \"$4/after\"";
    // Whether the game's own files leave room for its saves beside the damaged one depends on how
    // many of them there are: with 8 KB free, the run is only held to saying truly which it was.
    enum class Saves { Yes, No, EitherTruly };
    struct Case {
        const char* name;
        int freeKb;   // room left beside the damaged save
        Saves saves;
    };
    const Case cases[] = {
        {"room for the game's files", 40, Saves::Yes},
        {"8 KB free", 8, Saves::EitherTruly},
        {"no room", 0, Saves::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path data = folder / "data";
        std::filesystem::remove_all(folder / "after");
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(folder / "after");
        std::string why;
        if (!WithSmallFileSystem(folder, 64, script,
                                 {data, folder / "damaged.dat", POMVALE_EXECUTABLE, folder.Path(),
                                  std::to_string(c.freeKb)},
                                 why)) {
            GTEST_SKIP() << "no small file system can be made here: " << why;
        }
        EXPECT_FALSE(std::filesystem::exists(data / "SaveWorld.dat")) << "the small file system is still mounted";
        EXPECT_TRUE(folder.ReadFile("after/SaveWorld.broken.1.dat") == damaged) << "the damaged bytes were not kept";
        const std::string err = folder.ReadFile("err.txt");
        const bool saved = std::filesystem::exists(folder / "after" / "SaveWorld.dat");
        if (c.saves != Saves::EitherTruly) {
            EXPECT_EQ(saved, c.saves == Saves::Yes) << err;
        }
        EXPECT_EQ(folder.ReadFile("exit.txt"), saved ? "0\n" : "1\n") << err;
        if (!saved) {
            const std::vector<std::string> lines = Lines(err);
            ASSERT_FALSE(lines.empty());
            EXPECT_THAT(lines.back(), testing::StartsWith("pomvale: the game could not be saved: "));
            EXPECT_THAT(lines.back(), testing::HasSubstr("No space left on device"));
        }
    }
}

#if POMVALE_HAS_WINDOW
// Fault caught: a screenshot run, which nobody watches either, exiting 0 though none of its saves
// was kept. Its data folder is on a full small file system; the picture goes elsewhere and is made.
TEST(Main, AScreenshotWhoseLastSaveFailedExitsOneWithTheReason) {
    TestSupport::TempDir folder;
    // $1 the data folder, $2 the game, $3 where the outcome and the picture go.
    const std::string script =
        "left=$(df -k --output=avail \"$1\" | tail -n 1); head -c $(( left * 1024 )) /dev/zero > \"$1/filler\"; "
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "
        "\"$2\" --screenshot \"$3/shot.png\" --frames 3 --data-dir \"$1\" > \"$3/out.txt\" 2> \"$3/err.txt\"; "
        "echo $? > \"$3/exit.txt\"";
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    std::string why;
    if (!WithSmallFileSystem(folder, 64, script, {data, POMVALE_EXECUTABLE, folder.Path()}, why)) {
        GTEST_SKIP() << "no small file system can be made here: " << why;
    }
    const std::string err = folder.ReadFile("err.txt");
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png")) << err;
    EXPECT_EQ(folder.ReadFile("exit.txt"), "1\n") << err;
    const std::vector<std::string> lines = Lines(err);
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), testing::StartsWith("pomvale: the game could not be saved: "));
    EXPECT_THAT(lines.back(), testing::HasSubstr("No space left on device"));
}

TEST(Main, AWindowedRunWithAnUnusableDataFolderTellsThePlayerAndPlaysOn) {
    TestSupport::TempDir folder;
    folder.WriteFile("a file", "not a folder");
    const std::string dataDir = Quoted(folder / "a file" / "data");
    // No display: the offscreen driver stands in for the desktop, and no desktop message box may open.
    // Mesa keeps a few KB until the process ends, which the leak checker of a sanitizer build would
    // report as the run's failure.
    const std::string offscreen =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

    const Outcome windowed = RunPomvale(folder, offscreen, "--frames 2 --data-dir " + dataDir);
    EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
    EXPECT_THAT(windowed.err, testing::HasSubstr("Runtime: the data folder cannot be used: cannot create"));
    EXPECT_THAT(windowed.err, testing::HasSubstr("Window: cannot show a message box: the video driver is offscreen"));

    // A screenshot is made for someone who is not watching: it fails like a headless run.
    const Outcome screenshot =
        RunPomvale(folder, offscreen, "--screenshot " + Quoted(folder / "shot.png") + " --data-dir " + dataDir);
    EXPECT_EQ(screenshot.exitCode, 1);
    EXPECT_EQ(Lines(screenshot.err).size(), 1u) << screenshot.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}
#endif

#if POMVALE_HAS_WINDOW
// Faults caught: a second windowed game on a folder in use said so only on stderr, which a game
// started from a launcher shows nowhere. Windowed, it also shows the refusal in a desktop message
// box (here SDL's offscreen driver stands in for the desktop, so the box cannot open and says so
// in the log); headless, nobody watches and no box is tried.
TEST(Main, ASecondWindowedGameOnADataFolderInUseAlsoTriesADesktopMessageBox) {
    TestSupport::TempDir folder;
    const std::filesystem::path data = folder / "data";
    RunningPomvale first({"--headless", "--frames", "2000000000", "--data-dir", data.string()});
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the first game never saved";
    const std::string refusal =
        "pomvale: another Pomvale is running on the data folder " + data.string() + "; close it first";
    const std::string offscreen =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 timeout 20";
    struct Case {
        const char* name;
        const char* arguments;
        bool boxTried;
    };
    const Case cases[] = {
        {"windowed", "--frames 3", true},
        {"headless", "--headless --frames 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome second = RunPomvale(folder, offscreen, std::string(c.arguments) + " --data-dir " + Quoted(data));
        EXPECT_EQ(second.exitCode, 4) << second.err;
        const std::vector<std::string> lines = Lines(second.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], refusal);
        EXPECT_EQ(lines.size(), c.boxTried ? 2u : 1u) << second.err;
        EXPECT_EQ(second.err.find("Window: cannot show a message box: the video driver is offscreen") !=
                      std::string::npos,
                  c.boxTried)
            << second.err;
    }
}
#endif

TEST(Main, RefusesACommandLineItCannotHonourWithTheReason) {
    TestSupport::TempDir folder;
    struct Case {
        const char* arguments;
        const char* reason;
    };
    const Case cases[] = {
        {"--frames 99999999999", "--frames needs a whole number of frames from 0 to 2147483647"},
        {"--frames -3", "--frames needs a whole number of frames from 0 to 2147483647"},
        {"--frames", "--frames needs a whole number of frames from 0 to 2147483647"},
        {"--screenshot shot.jpg", "the file name must end in .png, not 'shot.jpg'"},
        {"--screenshot shot", "the file name must end in .png, not 'shot'"},
        {"--dt 0", "--dt needs a number of seconds above 0 and at most 10"},
        {"--fast", "unknown argument '--fast'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = RunPomvale(folder, "", std::string(c.arguments) + " --data-dir " + Quoted(folder / "data"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, testing::HasSubstr(c.reason));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.jpg"));
}

#if POMVALE_HAS_WINDOW
// Whether something accepts a connection at that address.
bool Answers(int family, const sockaddr* address, socklen_t size) {
    const int socketId = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketId < 0) return false;
    const bool connected = ::connect(socketId, address, size) == 0;
    ::close(socketId);
    return connected;
}

// Whether an X server holds display n on this machine: its socket or lock file exists, or
// something answers on its abstract socket, its socket file or its TCP port on this machine.
bool DisplayInUse(int n) {
    const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(n);
    std::error_code error;
    if (std::filesystem::exists(socketPath, error) ||
        std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock", error)) {
        return true;
    }
    for (const bool abstract : {true, false}) {
        sockaddr_un local{};
        local.sun_family = AF_UNIX;
        // An abstract name starts with a zero byte, then the path.
        std::memcpy(local.sun_path + (abstract ? 1 : 0), socketPath.c_str(), socketPath.size());
        const auto size =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketPath.size() + (abstract ? 1 : 0));
        if (Answers(AF_UNIX, reinterpret_cast<const sockaddr*>(&local), size)) return true;
    }
    sockaddr_in tcp{};
    tcp.sin_family = AF_INET;
    tcp.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
    tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return Answers(AF_INET, reinterpret_cast<const sockaddr*>(&tcp), sizeof tcp);
}

// A display number no X server holds now, chosen when the test runs.
std::optional<int> FreeDisplayNumber() {
    for (int n = 93; n < 1000; ++n) {
        if (!DisplayInUse(n)) return n;
    }
    return std::nullopt;
}

TEST(Main, AWindowedRunWithNoDisplaySaysSoOnOneLineAndStops) {
    TestSupport::TempDir folder;
    struct Case {
        const char* name;
        const char* environment;
    };
    // Run for ever unless stopped: a run that found some invisible window would hang until the
    // test's timeout, so a short bound of frames is not given.
    // SDL's start on a display keeps a little of the desktop bus's memory, which the leak checker of
    // a sanitizer build would report as the run's failure.
    // A display that no server holds, found now: a fixed number may be a display in use on this
    // machine, and the game would open its window there.
    const std::optional<int> freeDisplay = FreeDisplayNumber();
    ASSERT_TRUE(freeDisplay.has_value()) << "every display number from 93 to 999 is in use";
    const std::string noServer = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:" + std::to_string(*freeDisplay) +
                                 " ASAN_OPTIONS=detect_leaks=0";
    const Case cases[] = {
        {"no display named", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0"},
        {"a display with no server", noServer.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ": " << c.environment);
        const Outcome run =
            RunPomvale(folder, std::string(c.environment) + " timeout 20", "--data-dir " + Quoted(folder / "data"));
        EXPECT_EQ(run.exitCode, 3) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_THAT(lines[0], testing::StartsWith("pomvale: no display could be opened"));
        EXPECT_THAT(lines[0], testing::HasSubstr("--headless"));
    }
}
#endif

}  // namespace
