#include "engine/platform/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Current.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformState.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Engine::DataFolder;
using Engine::FolderLock;
using testing::HasSubstr;

// Faults caught: a game whose data folder was deleted or moved away wrote at the path again
// without a lock, into a folder made behind the back of a second game, or into the second game's
// own. The folder is written only while the path names the folder held: else the game makes one
// there and takes its lock first, and where it cannot (another holds it, a file stands there),
// nothing is written, with the reason given once in the log.
TEST(DataFolder, IsReadyForWritingOnlyWhileItHoldsTheFolderAtItsPath) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& data, std::optional<FolderLock>& other)> change;
        const char* problem;   // empty: ready, and the folder at the path is held
    };
    const Case cases[] = {
        {"the folder where it was", [](const std::filesystem::path&, std::optional<FolderLock>&) {}, ""},
        {"the folder deleted",
         [](const std::filesystem::path& data, std::optional<FolderLock>&) { std::filesystem::remove_all(data); }, ""},
        {"the folder moved away",
         [](const std::filesystem::path& data, std::optional<FolderLock>&) {
             std::filesystem::rename(data, data.parent_path() / "moved");
         },
         ""},
        {"the folder moved away, and another game holds the one made at its path",
         [](const std::filesystem::path& data, std::optional<FolderLock>& other) {
             std::filesystem::rename(data, data.parent_path() / "moved");
             std::filesystem::create_directory(data);
             other = FolderLock::TryLock(data);
         },
         "was moved or deleted, and another game now runs on the folder at its path"},
        {"the folder moved away, and a file at its path",
         [](const std::filesystem::path& data, std::optional<FolderLock>&) {
             std::filesystem::rename(data, data.parent_path() / "moved");
             std::ofstream(data) << "a file";
         },
         "was moved or deleted, and no new one can be made at its path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir root;
        const std::filesystem::path data = root / "data";
        std::filesystem::create_directory(data);
        DataFolder folder(data, FolderLock::TryLock(data));
        std::optional<FolderLock> other;
        c.change(data, other);
        TestSupport::LogCapture log;
        const std::string problem = folder.ReadyForWriting();
        EXPECT_EQ(folder.ReadyForWriting(), problem) << "a second write is refused alike";
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(FolderLock::TryLock(data).outcome(), FolderLock::Outcome::InUse)
                << "the folder at the path is not held";
        } else {
            EXPECT_THAT(problem, HasSubstr("the data folder '" + data.string() + "' " + c.problem));
            EXPECT_EQ(log.Errors().size(), 1u) << "the reason is not given once";
        }
    }
}

// A folder held without a lock (a test's, or one on a file system without locks) is made again when
// it is missing, as it always was.
TEST(DataFolder, AFolderWithoutALockIsMadeWhenMissing) {
    TestSupport::TempDir root;
    DataFolder folder(root / "data", std::nullopt);
    EXPECT_EQ(folder.ReadyForWriting(), "");
    EXPECT_TRUE(std::filesystem::is_directory(root / "data"));
    root.WriteFile("a file", "x");
    DataFolder underAFile(root / "a file" / "data", std::nullopt);
    EXPECT_THAT(underAFile.ReadyForWriting(), HasSubstr("cannot create"));
}

// Fault caught: a write into a data folder that another game now holds at the path went through.
// Every write of a file in the current data folder asks the folder first; a file elsewhere is
// written as always, and names only this folder's files as in it.
TEST(DataFolder, EveryWriteIntoTheCurrentDataFolderWaitsForIt) {
    TestSupport::TempDir root;
    const std::filesystem::path data = root / "data";
    std::filesystem::create_directory(data);
    DataFolder folder(data, FolderLock::TryLock(data));
    Engine::PlatformState state;
    state.dataFolder = &folder;
    const Engine::CurrentScope<Engine::PlatformState> current(&state);
    EXPECT_EQ(DataFolder::CurrentOrNull(), &folder);
    EXPECT_TRUE(folder.Holds(data / "SaveWorld.dat"));
    EXPECT_TRUE(folder.Holds(root / "data" / "." / "PlayerPrefs.json"));
    EXPECT_FALSE(folder.Holds(root / "SaveWorld.dat"));
    EXPECT_FALSE(folder.Holds(data / "inner" / "SaveWorld.dat"));

    std::filesystem::rename(data, root / "moved");
    std::filesystem::create_directory(data);
    const FolderLock other = FolderLock::TryLock(data);
    ASSERT_TRUE(other.held());
    TestSupport::LogCapture log;
    EXPECT_THAT(Engine::Files::WriteAtomically(data / "SaveWorld.dat", "this game's"),
                HasSubstr("another game now runs on the folder at its path"));
    EXPECT_THAT(Engine::Files::Append(data / "Analytics.jsonl", "an event\n"),
                HasSubstr("another game now runs on the folder at its path"));
    EXPECT_TRUE(std::filesystem::is_empty(data)) << "this game wrote into the other game's folder";
    EXPECT_TRUE(std::filesystem::is_empty(root / "moved")) << "this game wrote where its path no longer leads";
    EXPECT_EQ(Engine::Files::WriteAtomically(root / "shot.png", "a picture"), "");
    EXPECT_EQ(root.ReadFile("shot.png"), "a picture");
}

}  // namespace
