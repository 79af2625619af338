#pragma once

// The game's executable started by the app's tests as a user or a shell starts it: run to its end
// with its output kept, or started in the background and stopped when the test is done with it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/TempDir.h"

namespace AppTest {

struct Outcome {
    int exitCode = -1;   // -1 when the run did not end by exiting
    std::string out;
    std::string err;
};

// Runs `<environment> pomvale <arguments>` through the shell, its output kept in out.txt and
// err.txt of the folder. environment may be a shell command that ends in ";" ("ulimit -f 2;").
Outcome RunPomvale(const TestSupport::TempDir& folder, const std::string& environment, const std::string& arguments);

// The text's lines, without their line feeds.
std::vector<std::string> Lines(const std::string& text);
// The path in single quotes, for a shell.
std::string Quoted(const std::filesystem::path& path);
// How often part stands in text.
std::size_t Count(const std::string& text, const std::string& part);
// Waits up to ten seconds for a file to appear.
bool AppearsSoon(const std::filesystem::path& file);

// A pomvale started in the background, killed with SIGKILL when the test is done with it. Its
// errors go to errFile when one is given, else where the test's go.
class RunningPomvale final {
public:
    explicit RunningPomvale(std::vector<std::string> arguments, const std::filesystem::path& errFile = {});
    ~RunningPomvale() { Kill(); }
    RunningPomvale(const RunningPomvale&) = delete;
    RunningPomvale& operator=(const RunningPomvale&) = delete;

    [[nodiscard]] bool started() const { return pid > 0; }
    [[nodiscard]] pid_t id() const { return pid; }
    // Ended at once, as a crash or the task manager ends it: no quit step runs.
    void Kill();
    // Stopped where it is (SIGSTOP), and going on again (SIGCONT).
    void Pause() const;
    void Resume() const;

private:
    pid_t pid = -1;
};

}  // namespace AppTest
