#include "engine/platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace {

TEST(Files, PrepareWritableFolderMakesTheFolderOrSaysInOneLineWhyNot) {
    TestSupport::TempDir folder;
    folder.WriteFile("a file", "x");
    std::filesystem::create_directories(folder / "read-only");
    std::filesystem::permissions(folder / "read-only",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* problem;            // empty: usable
        bool onlyWhenPermissionsHold;   // root writes into a read-only folder all the same
    };
    const Case cases[] = {
        {"missing folders are made", folder / "new" / "deeper", "", false},
        {"an existing folder", folder.Path(), "", false},
        {"under a regular file", folder / "a file" / "data", "cannot create", false},
        {"a regular file", folder / "a file", "Not a directory", false},
        {"a name with a line break", folder / "a file" / "two\nlines", "cannot create", false},
        {"a read-only folder", folder / "read-only", "cannot write in", true},
        {"no path", std::filesystem::path(), "no folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onlyWhenPermissionsHold && ::geteuid() == 0) continue;
        const std::string problem = Engine::Files::PrepareWritableFolder(c.path);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(std::filesystem::is_directory(c.path));
            EXPECT_TRUE(std::filesystem::is_empty(c.path) || c.path == folder.Path()) << "the check leaves nothing";
        } else {
            EXPECT_THAT(problem, testing::HasSubstr(c.problem));
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        }
    }
    std::filesystem::permissions(folder / "read-only", std::filesystem::perms::owner_all);
}

// Fault caught: the temporary files of writes cut short by a kill piling up in the data folder.
// What is removed is exactly what a write leaves when it is cut short: a file's name, ".tmp" and
// one to six digits.
TEST(Files, RemoveLeftOverTemporariesRemovesOnlyTheTemporariesOfWrites) {
    TestSupport::TempDir folder;
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"SaveWorld.dat.tmp123456", true}, {"SaveWorld.previous.dat.tmp0", true},
        {"PlayerPrefs.json.tmp42", true},  {"SaveWorld.dat.tmp", false},
        {"SaveWorld.dat.tmpx1", false},    {"SaveWorld.dat.tmp1234567", false},
        {"SaveWorld.dat.tmp12a", false},   {".tmp12", false},
        {"SaveWorld.dat", false},          {"SaveWorld.broken.1.dat", false},
    };
    for (const Case& c : cases) std::ofstream(folder / c.name) << "bytes";
    std::filesystem::create_directories(folder / "a folder.tmp12");
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.removed) expected.push_back(c.name);
    }
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(Engine::Files::RemoveLeftOverTemporaries(folder.Path()), expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder.tmp12")) << "only files are removed";
    EXPECT_TRUE(Engine::Files::RemoveLeftOverTemporaries(folder / "missing").empty());
}

}  // namespace
