// The executable as a developer runs it: pomvale --screenshot draws offscreen (no display needed)
// and writes the last frame as a PNG; a run that cannot draw says so and fails.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/TempDir.h"
#include "PomvaleBuildPaths.h"
#include "RenderFixture.h"

namespace {

// Runs the program through the shell and returns its exit code. Standard output and errors both go
// to the output file, which each call overwrites. Paths are wrapped in single quotes so that
// spaces survive, so a path must not contain a single quote itself.
int RunPomvale(const std::string& arguments, const std::filesystem::path& output) {
    const std::string command =
        std::string("'") + POMVALE_EXECUTABLE + "' " + arguments + " > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code; -1 stands for a command that did not exit
    // normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppScreenshot, WritesTheLastFrameAsAPng) {
    ASSERT_TRUE(std::filesystem::exists(POMVALE_EXECUTABLE)) << "build the pomvale target first";
    TestSupport::TempDir folder;
    const std::filesystem::path shot = folder / "shot.png";
    // The data folder lies inside the temporary one, so the run starts without data from earlier
    // runs.
    const std::string arguments =
        "--screenshot '" + shot.string() + "' --frames 2 --data-dir '" + (folder / "data").string() + "'";
    ASSERT_EQ(RunPomvale(arguments, folder / "out.txt"), 0) << folder.ReadFile("out.txt");
    const RenderTests::Picture picture = RenderTests::ReadPng(shot);
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
}

TEST(AppScreenshot, RefusesWhatCannotBeDrawn) {
    TestSupport::TempDir folder;
    // Exit code 2 marks arguments that are refused, while 1 below marks a run that was accepted
    // but wrote no picture.
    EXPECT_EQ(RunPomvale("--screenshot '" + (folder / "a.png").string() + "' --frames 0", folder / "out.txt"), 2);
    EXPECT_NE(folder.ReadFile("out.txt").find("--screenshot needs at least one frame"), std::string::npos);
    // This folder is never created, so the picture has nowhere to go.
    const std::string into = (folder / "missing folder" / "a.png").string();
    EXPECT_EQ(RunPomvale("--screenshot '" + into + "' --frames 1 --data-dir '" + (folder / "data").string() + "'",
                         folder / "out.txt"),
              1);
    EXPECT_NE(folder.ReadFile("out.txt").find("no screenshot was written"), std::string::npos)
        << folder.ReadFile("out.txt");
    EXPECT_FALSE(std::filesystem::exists(into));
}

}  // namespace
