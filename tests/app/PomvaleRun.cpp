/*
 * Runs the built game as a separate process and gives tests the means to examine it. RunPomvale
 * goes through the shell, waits for the end and returns exit code and output; RunningPomvale
 * spawns the game without waiting and steers it by signals through its pid, where -1 means there
 * is no process. The text and file helpers serve to check what a run left behind.
 */
#include "PomvaleRun.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "PomvaleBuildPaths.h"

namespace AppTest {

// Environment and arguments enter the shell line as they are, so paths in them need Quoted. The
// exit code is -1 when the shell did not exit normally.
Outcome RunPomvale(const TestSupport::TempDir& folder, const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " '" + POMVALE_EXECUTABLE + "' " + arguments + " > '" +
                                (folder / "out.txt").string() + "' 2> '" + (folder / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.ReadFile("out.txt"), folder.ReadFile("err.txt")};
}

// A final newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b".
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

// Counts without overlap, so "aa" occurs once in "aaa". The part must not be empty, because the
// search advances by its length.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Polls 200 times at 50 ms, about ten seconds. True means the file exists, not that its writer has
// finished.
bool AppearsSoon(const std::filesystem::path& file) {
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

RunningPomvale::RunningPomvale(std::vector<std::string> arguments, const std::filesystem::path& errFile) {
    arguments.insert(arguments.begin(), POMVALE_EXECUTABLE);
    std::vector<char*> argv;
    // These pointers reach into the strings of arguments, so the executable's name is inserted
    // before any is taken; a later insertion would move them.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // Without a file the child inherits this process's standard error.
    if (!errFile.empty()) {
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0644);
    }
    if (::posix_spawn(&pid, POMVALE_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
}

void RunningPomvale::Kill() {
    // To kill(), a pid of -1 addresses every process it may signal and 0 the caller's own group,
    // so neither may get through.
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    // Waiting reaps the child, so it is gone once Kill returns; clearing the pid then makes a
    // second call do nothing.
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

void RunningPomvale::Pause() const {
    if (pid <= 0) return;
    ::kill(pid, SIGSTOP);
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);   // until it has stopped
}

void RunningPomvale::Resume() const {
    if (pid > 0) ::kill(pid, SIGCONT);
}

}  // namespace AppTest
