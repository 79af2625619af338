#include "engine/platform/FolderLock.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using Engine::FolderLock;
using testing::HasSubstr;

// Faults caught: a second holder let in once a lock file in the folder was deleted or replaced.
// The lock is on the folder itself, so whatever becomes of the files in it, and by whatever path
// the folder is reached, it has one holder at a time; the next one gets it once the holder lets
// go. (Each TryLock opens the folder anew, so two in one process meet as two processes would.)
TEST(FolderLock, OneHolderAtATimeWhateverBecomesOfTheFilesInTheFolder) {
    TestSupport::TempDir root;
    const std::filesystem::path folder = root / "data";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory_symlink(folder, root / "link");
    std::optional<FolderLock> first = FolderLock::TryLock(folder);
    ASSERT_TRUE(first->held()) << first->problem();
    EXPECT_TRUE(first->problem().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the lock leaves no file in the folder";

    struct Case {
        const char* name;
        void (*change)(const std::filesystem::path& folder);
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"the same path", [](const std::filesystem::path&) {}, folder},
        {"through a symbolic link", [](const std::filesystem::path&) {}, root / "link"},
        {"through a path with ..", [](const std::filesystem::path&) {}, folder / ".." / "data"},
        {"a file made, deleted and made again in the folder",
         [](const std::filesystem::path& at) {
             std::ofstream(at / "Pomvale.lock") << "";
             std::filesystem::remove(at / "Pomvale.lock");
             std::ofstream(at / "Pomvale.lock") << "copy";
         },
         folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(folder);
        const FolderLock second = FolderLock::TryLock(c.path);
        EXPECT_EQ(second.outcome(), FolderLock::Outcome::InUse);
        EXPECT_THAT(second.problem(), HasSubstr("is locked by another process"));
    }

    // A moved lock is still held; the emptied one holds nothing.
    FolderLock moved = std::move(*first);
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(first->held());
    first.reset();
    EXPECT_EQ(FolderLock::TryLock(folder).outcome(), FolderLock::Outcome::InUse);

    std::filesystem::create_directories(root / "other");
    moved = FolderLock::TryLock(root / "other");   // lets go of the first folder
    EXPECT_TRUE(moved.held());
    const FolderLock third = FolderLock::TryLock(folder);
    EXPECT_TRUE(third.held()) << third.problem();
}

TEST(FolderLock, AFolderThatCannotBeOpenedFailsWithTheReason) {
    TestSupport::TempDir root;
    root.WriteFile("a file", "x");
    struct Case {
        const char* name;
        std::filesystem::path folder;
        const char* reason;
    };
    const Case cases[] = {
        {"a missing folder", root / "missing", "No such file or directory"},
        {"under a regular file", root / "a file" / "data", "Not a directory"},
        {"a regular file in its place", root / "a file", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderLock lock = FolderLock::TryLock(c.folder);
        EXPECT_EQ(lock.outcome(), FolderLock::Outcome::Failed);
        EXPECT_THAT(lock.problem(), HasSubstr("cannot open '" + c.folder.string() + "'"));
        EXPECT_THAT(lock.problem(), HasSubstr(c.reason));
    }
}

}  // namespace
