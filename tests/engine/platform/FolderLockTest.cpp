#include "engine/platform/FolderLock.h"

#include <filesystem>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using Engine::FolderLock;
using testing::HasSubstr;

// A lock is one holder at a time; the next one gets it once the holder lets go. (Each TryLock
// opens the file anew, so two in one process meet as two processes would.)
TEST(FolderLock, OneHolderAtATimeAndTheNextTakesOverWhenItEnds) {
    TestSupport::TempDir folder;
    const std::filesystem::path file = folder / "Game.lock";
    std::optional<FolderLock> first = FolderLock::TryLock(file);
    ASSERT_TRUE(first->held()) << first->problem();
    EXPECT_TRUE(first->problem().empty());
    EXPECT_TRUE(std::filesystem::exists(file));

    const FolderLock second = FolderLock::TryLock(file);
    EXPECT_EQ(second.outcome(), FolderLock::Outcome::InUse);
    EXPECT_THAT(second.problem(), HasSubstr("is locked by another process"));

    // A moved lock is still held; the emptied one holds nothing.
    FolderLock moved = std::move(*first);
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(first->held());
    first.reset();
    EXPECT_EQ(FolderLock::TryLock(file).outcome(), FolderLock::Outcome::InUse);

    moved = FolderLock::TryLock(folder / "Other.lock");   // lets go of the first file
    EXPECT_TRUE(moved.held());
    const FolderLock third = FolderLock::TryLock(file);
    EXPECT_TRUE(third.held()) << third.problem();
    EXPECT_TRUE(std::filesystem::exists(file)) << "the lock file stays for the next holder";
}

TEST(FolderLock, ALockFileThatCannotBeMadeFailsWithTheReason) {
    TestSupport::TempDir folder;
    folder.WriteFile("a file", "x");
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {"a missing folder", folder / "missing" / "Game.lock", "No such file or directory"},
        {"under a regular file", folder / "a file" / "Game.lock", "Not a directory"},
        {"a folder in its place", folder.Path(), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderLock lock = FolderLock::TryLock(c.file);
        EXPECT_EQ(lock.outcome(), FolderLock::Outcome::Failed);
        EXPECT_THAT(lock.problem(), HasSubstr("cannot open '" + c.file.string() + "'"));
        EXPECT_THAT(lock.problem(), HasSubstr(c.reason));
    }
}

}  // namespace
