#include "engine/platform/Files.h"

#include <filesystem>
#include <string>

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

}  // namespace
