// The executable as a user runs it: where the data folder cannot be used, a run nobody watches
// fails with one line saying why, since nothing it does could be saved, and a windowed run tells the
// player and plays on; where there is no display, a windowed run says so and stops; a command line
// it cannot honour is refused with the reason; a second game on a data folder in use stops.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "PomvaleBuildPaths.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome RunPomvale(const TestSupport::TempDir& folder, const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " '" + POMVALE_EXECUTABLE + "' " + arguments + " > '" +
                                (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.ReadFile("out.txt"), folder.ReadFile("err.txt")};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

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

// A pomvale started in the background, killed with SIGKILL when the test is done with it.
class RunningPomvale final {
public:
    explicit RunningPomvale(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), POMVALE_EXECUTABLE);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid, POMVALE_EXECUTABLE, nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
    }
    ~RunningPomvale() { Kill(); }
    RunningPomvale(const RunningPomvale&) = delete;
    RunningPomvale& operator=(const RunningPomvale&) = delete;

    [[nodiscard]] bool started() const { return pid > 0; }
    // Ended at once, as a crash or the task manager ends it: no quit step runs.
    void Kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
};

// Waits up to ten seconds for a file to appear.
bool AppearsSoon(const std::filesystem::path& file) {
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(Main, ASecondGameOnADataFolderInUseSaysSoAndAKilledGamesFolderIsTakenOver) {
    TestSupport::TempDir folder;
    const std::filesystem::path data = folder / "data";
    RunningPomvale first({"--headless", "--frames", "2000000000", "--data-dir", data.string()});
    ASSERT_TRUE(first.started());
    // The first frame saves, and the lock is taken before the game starts.
    ASSERT_TRUE(AppearsSoon(data / "SaveWorld.dat")) << "the first game never saved";

    const Outcome second = RunPomvale(folder, "", "--headless --frames 3 --data-dir " + Quoted(data));
    EXPECT_EQ(second.exitCode, 4);
    const std::vector<std::string> lines = Lines(second.err);
    ASSERT_EQ(lines.size(), 1u) << second.err;
    EXPECT_EQ(lines[0], "pomvale: another Pomvale is running on the data folder " + data.string() + "; close it first");

    first.Kill();
    EXPECT_TRUE(std::filesystem::exists(data / "Pomvale.lock")) << "the killed game's lock file stays";
    const Outcome third = RunPomvale(folder, "", "--headless --frames 3 --data-dir " + Quoted(data));
    EXPECT_EQ(third.exitCode, 0) << third.err;
    // The killed game's reminder was replaced by the new start's, not joined by it.
    EXPECT_EQ(Count(folder.ReadFile("data/Notifications.json"), "We miss you"), 1u);
}

#if POMVALE_HAS_WINDOW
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
