#pragma once

// The pomvale command line:
//   pomvale [--headless] [--frames N] [--dt SECONDS] [--data-dir DIR] [--screenshot FILE]
// --headless runs N frames (default 300) of dt seconds (default 1/60) with no window, then quits.
// --screenshot renders N frames (default 3) of dt seconds offscreen and writes the last as a PNG
// (the file's name must end in .png).
// Exit codes: 0 done, 1 the run failed or a headless run's last save failed (the reason on one
// line), 2 a bad command line, noDisplayExitCode for a windowed run with no display to open the
// window on, and dataFolderInUseExitCode when another game runs on the same data folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Pomvale {

constexpr int noDisplayExitCode = 3;
constexpr int dataFolderInUseExitCode = 4;

struct CommandLine {
    bool headless = false;
    int frames = -1;                       // -1: until the window closes (300 headless, 3 for a screenshot)
    float dt = 1.0f / 60.0f;
    std::filesystem::path dataDir;         // empty: $XDG_DATA_HOME/Pomvale
    std::filesystem::path screenshot;      // empty: none
    bool help = false;
};

struct ParseResult {
    std::optional<CommandLine> options;
    std::string error;                     // one line, when options is empty
};

[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::filesystem::path DefaultDataDir();
[[nodiscard]] const char* UsageText();

}  // namespace Pomvale
