#include "engine/platform/Files.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/OddFiles.h"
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

// Faults caught: the temporary files of writes cut short by a kill piling up in the data folder;
// and files of the player's that only looked like temporaries removed with them. What is removed is
// exactly what a write of one of the named files leaves when it is cut short: its name, ".tmp" and
// one to six digits, a regular file.
TEST(Files, RemoveLeftOverTemporariesRemovesOnlyTheTemporariesOfTheFilesWritten) {
    TestSupport::TempDir folder;
    const std::vector<std::string> written = {"SaveWorld.dat", "SaveWorld.previous.dat", "PlayerPrefs.json"};
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"SaveWorld.dat.tmp123456", true},  {"SaveWorld.previous.dat.tmp0", true},
        {"PlayerPrefs.json.tmp42", true},   {"SaveWorld.dat.tmp", false},
        {"SaveWorld.dat.tmpx1", false},     {"SaveWorld.dat.tmp1234567", false},
        {"SaveWorld.dat.tmp12a", false},    {".tmp12", false},
        {"SaveWorld.dat", false},           {"SaveWorld.broken.1.dat", false},
        {"holiday.tmp2024", false},         {"MyNotes.txt.tmp1", false},
        {"backup.tmp000001", false},        {"SaveWorld.broken.3.dat.tmp7", false},
        {"Notifications.json.tmp5", false}, {"xSaveWorld.dat.tmp5", false},
    };
    for (const Case& c : cases) std::ofstream(folder / c.name) << "bytes";
    std::filesystem::create_directories(folder / "SaveWorld.dat.tmp12");
    std::filesystem::create_symlink(folder / "MyNotes.txt.tmp1", folder / "SaveWorld.dat.tmp13");
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.removed) expected.push_back(c.name);
    }
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(Engine::Files::RemoveLeftOverTemporaries(folder.Path(), written), expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "SaveWorld.dat.tmp12")) << "only files are removed";
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "SaveWorld.dat.tmp13")) << "a link is not a write's";
    EXPECT_TRUE(Engine::Files::RemoveLeftOverTemporaries(folder / "missing", written).empty());
}

// Faults caught: a folder in a file's place let an exception of the file stream out of the reader, a
// FIFO blocked it for ever, and a file of any size was read whole. What is no regular file is refused
// at once with what it is, a file larger than its reader allows from its size alone (a hole of 64 GiB
// here, never read), and both readers give the same bytes.
TEST(Files, ReadTakesRegularFilesWithinTheirLimitAndRefusesTheRestAtOnce) {
    TestSupport::TempDir folder;
    folder.WriteFile("save", std::string("\0bytes\xff", 7));
    folder.WriteFile("empty", "");
    folder.WriteFile("at the limit", std::string(100, 'x'));
    folder.WriteFile("over the limit", std::string(101, 'x'));
    ASSERT_TRUE(TestSupport::MakeSparseFile(folder / "huge", std::uint64_t{64} << 30));
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    ASSERT_TRUE(TestSupport::MakeSocketFile(folder / "socket"));
    folder.WriteFile("a file", "x");
    using Engine::Files::ReadOutcome;
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::optional<std::uint64_t> limit;
        ReadOutcome outcome;
        std::string bytesOrProblem;
    };
    const Case cases[] = {
        {"a file", folder / "save", std::nullopt, ReadOutcome::Read, std::string("\0bytes\xff", 7)},
        {"an empty file", folder / "empty", std::nullopt, ReadOutcome::Read, ""},
        {"a file as large as the limit", folder / "at the limit", 100, ReadOutcome::Read, std::string(100, 'x')},
        {"a byte over the limit", folder / "over the limit", 100, ReadOutcome::Unreadable,
         "is 101 bytes, more than the 100 it may have"},
        {"a hole of 64 GiB", folder / "huge", std::uint64_t{64} << 20, ReadOutcome::Unreadable,
         "is 68719476736 bytes, more than the 67108864 it may have"},
        {"nothing there", folder / "missing", std::nullopt, ReadOutcome::Missing, ""},
        {"under a regular file", folder / "a file" / "x", std::nullopt, ReadOutcome::Missing, ""},
        {"a folder", folder / "folder", std::nullopt, ReadOutcome::Unreadable, "is a directory"},
        {"a FIFO with no writer", folder / "fifo", std::nullopt, ReadOutcome::Unreadable, "is a FIFO"},
        {"a socket", folder / "socket", std::nullopt, ReadOutcome::Unreadable, "is a socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Files::ReadResult<std::string> text = Engine::Files::Read(c.file, c.limit);
        const Engine::Files::ReadResult<std::vector<std::uint8_t>> bytes = Engine::Files::ReadBytes(c.file, c.limit);
        EXPECT_EQ(text.outcome, c.outcome);
        EXPECT_EQ(bytes.outcome, c.outcome);
        if (c.outcome == ReadOutcome::Read) {
            EXPECT_EQ(text.bytes, c.bytesOrProblem);
            EXPECT_EQ(bytes.bytes, std::vector<std::uint8_t>(c.bytesOrProblem.begin(), c.bytesOrProblem.end()));
            EXPECT_EQ(Engine::Files::ReadAll(c.file), c.bytesOrProblem);
        } else {
            EXPECT_EQ(text.problem, c.bytesOrProblem);
            EXPECT_EQ(bytes.problem, c.bytesOrProblem);
            EXPECT_TRUE(text.bytes.empty());
            if (!c.limit) {
                EXPECT_EQ(Engine::Files::ReadAll(c.file), std::nullopt);
            }
        }
    }
}

// Fault caught: a kept copy of 1 GiB read whole to be compared with a damaged save of 100 bytes.
// The sizes are compared first (a hole of 1 GiB, never read), then the bytes a chunk at a time.
TEST(Files, HoldsBytesComparesTheSizeFirstThenTheBytes) {
    TestSupport::TempDir folder;
    std::vector<std::uint8_t> large(std::size_t{200} * 1024);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
    const auto write = [&folder](const char* name, const std::vector<std::uint8_t>& bytes) {
        folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    };
    write("large", large);
    std::vector<std::uint8_t> lastByteOther = large;
    lastByteOther.back() ^= 1;
    write("last byte other", lastByteOther);
    ASSERT_TRUE(TestSupport::MakeSparseFile(folder / "huge", std::uint64_t{1} << 30));
    std::filesystem::create_directory(folder / "folder");
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::vector<std::uint8_t> bytes;
        bool holds;
    };
    const Case cases[] = {
        {"the same bytes, over several chunks", folder / "large", large, true},
        {"the last byte other", folder / "last byte other", large, false},
        {"one byte fewer", folder / "large", std::vector<std::uint8_t>(large.begin(), large.end() - 1), false},
        {"a hole of 1 GiB and 100 bytes", folder / "huge", std::vector<std::uint8_t>(100), false},
        {"a folder", folder / "folder", {}, false},
        {"nothing there", folder / "missing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::Files::HoldsBytes(c.file, c.bytes), c.holds);
    }
}

// Fault caught: the temporary file opened without O_EXCL and O_NOFOLLOW, so that a file or a link
// standing on the drawn name was written through (a link to a file elsewhere overwrote that file).
// What stands on a drawn name is left as it is, and a fresh name is drawn.
TEST(Files, WriteAtomicallyNeverWritesThroughWhatStandsOnTheTemporarysName) {
    TestSupport::TempDir folder;
    folder.WriteFile("elsewhere", "someone's");
    std::filesystem::create_symlink(folder / "elsewhere", folder / "SaveWorld.dat.tmp7");
    folder.WriteFile("SaveWorld.dat.tmp8", "someone else's");
    Engine::Files::SetTemporaryNumbersForTests({7, 8, 7, 9});
    EXPECT_EQ(Engine::Files::WriteAtomically(folder / "SaveWorld.dat", "the save"), "");
    Engine::Files::SetTemporaryNumbersForTests({});
    EXPECT_EQ(folder.ReadFile("SaveWorld.dat"), "the save");
    EXPECT_EQ(folder.ReadFile("elsewhere"), "someone's");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "SaveWorld.dat.tmp7"));
    EXPECT_EQ(folder.ReadFile("SaveWorld.dat.tmp8"), "someone else's");
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveWorld.dat.tmp9")) << "the temporary was renamed";
}

// Faults caught: an append to a FIFO with no reader blocked for ever, and one to a folder failed
// without a reason. Anything that is no regular file is refused at once; a file is made when missing
// and appended to.
TEST(Files, AppendAddsToARegularFileAndRefusesTheRestAtOnce) {
    TestSupport::TempDir folder;
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    ASSERT_TRUE(TestSupport::MakeSocketFile(folder / "socket"));
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string problem;
    };
    const Case cases[] = {
        {"a folder", folder / "folder", "is a directory"},
        {"a FIFO with no reader", folder / "fifo", "is a FIFO"},
        {"a socket", folder / "socket", "is a socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::Files::Append(c.file, "a line\n"), c.problem);
    }
    EXPECT_EQ(Engine::Files::Append(folder / "events", "one\n"), "");
    EXPECT_EQ(Engine::Files::Append(folder / "events", "two\n"), "");
    EXPECT_EQ(folder.ReadFile("events"), "one\ntwo\n");
}

// Fault caught: a write past a file-size limit left the part that fitted: a temporary file of that
// size beside the target, or half a line at the end of an appended file. Both fail as a write
// (EFBIG, the limit's signal ignored, as the app ignores it) and leave the files as they were.
TEST(Files, AWritePastAFileSizeLimitFailsAndLeavesTheFilesAsTheyWere) {
    TestSupport::TempDir folder;
    folder.WriteFile("SaveWorld.dat", "the old save");
    folder.WriteFile("events", "one\n");
    const std::string large(4096, 'x');
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{2048, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string written = Engine::Files::WriteAtomically(folder / "SaveWorld.dat", large);
    const std::string appended = Engine::Files::Append(folder / "events", large);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(written, "write failed: File too large");
    EXPECT_EQ(appended, "write failed: File too large");
    EXPECT_EQ(folder.ReadFile("SaveWorld.dat"), "the old save");
    EXPECT_EQ(folder.ReadFile("events"), "one\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
