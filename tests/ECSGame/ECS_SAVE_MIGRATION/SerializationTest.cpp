#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "engine/core/GameObject.h"
#include "engine/entities/EntityTypes.h"
#include "engine/entities/World.h"
#include "engine/mail/CurlMailTransport.h"
#include "engine/mail/RecordingMailTransport.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Registration.h"
#include "foundation/BuildMode.h"
#include "foundation/SerializationUtils.h"
#include "services/mail/Email.h"
#include "support/EngineFixture.h"
#include "support/LocalMailSetup.h"
#include "support/LogCapture.h"
#include "support/MailTestText.h"
#include "support/MainThreadQueue.h"
#include "support/OddFiles.h"
#include "support/SmtpTestServer.h"
#include "support/TempDir.h"
#include "tests/ECSGame/FrameworkTestTypes.h"
#include "SaveTestTypes.h"

namespace SaveServiceTest {

using HalvernTools::ECSGame::Controller;
using HalvernTools::ECSGame::Serialization;
using SaveTest::Bytes;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

enum class Mood : std::int32_t { Calm = 0, Busy = 1 };

// The game's state in these tests: frames played, coins and a mood.
struct Progress {
    std::int32_t frames = 0;
    std::int64_t coins = 0;
    Mood mood = Mood::Calm;
};

class ProgressController final : public Controller {
public:
    void InitDefault() override { HalvernTools::ECSGame::ECSUtils::CreateEntity(Progress{0, 100, Mood::Calm}); }
    void OnUpdate() override {
        namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
        ECSUtils::ModifyComponent<Progress>(ECSUtils::GetSingleEntity<Progress>(false), [](Progress& progress) {
            ++progress.frames;
            progress.mood = Mood::Busy;
        });
    }
};

// A root with the default save service: the save file.
class SaveRoot final : public HalvernTools::ECSGame::GameRoot<SaveRoot> {};

void RegisterTypes(Engine::TypeRegistry& registry) {
    FrameworkTest::RegisterFrameworkTestTypes(registry);
    registry.Enum<Mood>("Mood", "Test.Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
    Engine::RegisterComponentType<Progress>(registry, "Progress", "Test.Progress")
        .Field("frames", &Progress::frames)
        .Field("coins", &Progress::coins)
        .Field("mood", &Progress::mood);
    registry.Class<ProgressController, Controller>("ProgressController", "Test.ProgressController");
    registry.Class<SaveRoot, HalvernTools::ECSGame::GameRoot<>>("SaveRoot", "Test.SaveRoot");
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A save of "Test.Progress" whose mood is the given name.
std::vector<std::uint8_t> ProgressSave(const char* mood) {
    return Bytes()
        .I32(0)
        .I32(0)
        .I32(1)
        .Str("Test.Progress")
        .I32(3)
        .Str("System.Int32")
        .Str("frames")
        .Str("System.Int64")
        .Str("coins")
        .Str("Test.Mood")
        .Str("mood")
        .I32(0)
        .I32(0)
        .I32(1)
        .Str("Test.Mood")
        .I32(2)
        .Str("Calm")
        .Str(mood)
        .I32(1)
        .I32(1)
        .I32(0)
        .I32(42)
        .I64(7)
        .Str(mood)
        .I32(0)
        .data;
}

std::vector<std::uint8_t> CutShort(std::vector<std::uint8_t> bytes, std::size_t by) {
    bytes.resize(bytes.size() - by);
    return bytes;
}

class SerializationTest : public testing::Test {
protected:
    SerializationTest() : engine(Options()) { FrameworkTest::Reset(); }
    ~SerializationTest() override {
        Engine::Files::SetFailAfterBytesForTests(-1);
        HalvernTools::Email::Setup({});
    }

    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = RegisterTypes;
        return options;
    }

    SaveRoot& MakeRoot() {
        Engine::GameObject& object = Engine::GameObject::Create("Root");
        object.SetActive(false);
        SaveRoot& root = object.AddComponent<SaveRoot>();
        object.SetActive(true);
        return root;
    }

    static Progress CurrentProgress() {
        return HalvernTools::ECSGame::ECSUtils::GetSingleComponentData<Progress>(false);
    }
    [[nodiscard]] std::filesystem::path SavePath() const { return engine.dataDir() / "SaveWorld.dat"; }
    // The first copy kept of a save that did not load.
    [[nodiscard]] std::filesystem::path BrokenPath() const { return engine.dataDir() / "SaveWorld.broken.1.dat"; }
    // The names of the files in the data folder that start like a kept copy's, sorted.
    [[nodiscard]] std::vector<std::string> KeptNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(engine.dataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("SaveWorld.broken", 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void RemoveKeptCopies() const {
        for (const std::string& name : KeptNames()) std::filesystem::remove(engine.dataDir() / name);
    }
    void WriteSave(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(SavePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Engine::EntityStore& store() { return Engine::World::Active().store(); }

    TestSupport::EngineFixture engine;
};

TEST_F(SerializationTest, PathIsTheDataFolderAndSaveWorldDat) {
    EXPECT_EQ(Serialization::path(), engine.dataDir().string() + "/SaveWorld.dat");
    EXPECT_FALSE(Serialization::saveExists());
    Serialization::DeleteSave();   // no file: nothing happens
    Serialization::SaveWorld();
    EXPECT_TRUE(Serialization::saveExists());
    Serialization::DeleteSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SerializationTest, NoSaveStartsANewGameWithoutAWord) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> file;
    };
    const Case cases[] = {
        {"no file", std::nullopt},
        {"two differing header words", Bytes().I32(1).I32(2).I32(0).I32(0).I32(0).I32(0).I32(0).data},
        {"a header of -1", Bytes().I32(-1).I32(-1).I32(0).I32(0).I32(0).I32(0).I32(0).data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SavePath());
        RemoveKeptCopies();
        if (c.file) WriteSave(*c.file);
        TestSupport::LogCapture log;
        EXPECT_FALSE(Serialization::TryLoadWorld());
        EXPECT_FALSE(Serialization::migrationFailing());
        EXPECT_THAT(log.Entries(), IsEmpty());
        // A file that did not load is kept all the same: the next save replaces it.
        EXPECT_EQ(std::filesystem::exists(BrokenPath()), c.file.has_value());
        if (c.file) {
            EXPECT_EQ(FileBytes(BrokenPath()), *c.file);
        }
    }
}

TEST_F(SerializationTest, BrokenSaveIsLoggedFlaggedAndKeptAside) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"0 bytes", {}, {"at UnversionedWorldData.LoadVersionIndependant"}},
        {"5 bytes", {1, 0, 0, 0, 1}, {"end of stream", " at UnversionedWorldData.LoadVersionIndependant"}},
        {"cut short", CutShort(ProgressSave("Busy"), 3), {"at UnversionedWorldData.LoadVersionIndependant"}},
        {"a saved type the build lacks",
         Bytes()
             .I32(0)
             .I32(0)
             .I32(1)
             .Str("Test.Gone")
             .I32(1)
             .Str("System.Int32")
             .Str("v")
             .I32(0)
             .I32(0)
             .I32(0)
             .I32(1)
             .I32(1)
             .I32(0)
             .I32(3)
             .I32(0)
             .data,
         {"componentType Test.Gone does not exist in current version",
          "save is invaid, UnversionedToVersioned failed"}},
        {"an enumeration value the build lacks",
         ProgressSave("Gone"),
         {"Requested value 'Gone' was not found in Test.Mood at UnversioningConverter.UnversionedToVersioned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKeptCopies();
        WriteSave(c.file);
        TestSupport::LogCapture log;
        EXPECT_FALSE(Serialization::TryLoadWorld());
        EXPECT_TRUE(Serialization::migrationFailing());
        for (const std::string& line : c.logged) EXPECT_THAT(log.Errors(), Contains(HasSubstr(line)));
        if (!c.file.empty()) {
            EXPECT_EQ(FileBytes(BrokenPath()), c.file);
        }
    }
    WriteSave(ProgressSave("Busy"));
    EXPECT_TRUE(Serialization::TryLoadWorld());
    EXPECT_FALSE(Serialization::migrationFailing()) << "reset at every load attempt";
    EXPECT_EQ(CurrentProgress().frames, 42);
    EXPECT_EQ(CurrentProgress().mood, Mood::Busy);
}

// Every save keeps the good save before it; a file that did not load never becomes the save before,
// and the load falls back to the save before only when the save itself is there and does not load.
TEST_F(SerializationTest, EverySaveKeepsTheGoodOneBeforeItAndTheLoadFallsBackToIt) {
    namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
    const std::filesystem::path before = engine.dataDir() / "SaveWorld.previous.dat";
    EXPECT_EQ(Serialization::previousPath(), before.string());
    ECSUtils::CreateEntity(Progress{1, 10, Mood::Calm});
    Serialization::SaveWorld();
    EXPECT_FALSE(std::filesystem::exists(before)) << "the first save has none before it";
    const std::vector<std::uint8_t> first = FileBytes(SavePath());
    ECSUtils::ModifyComponent<Progress>(ECSUtils::GetSingleEntity<Progress>(false), [](Progress& p) { p.frames = 2; });
    Serialization::SaveWorld();
    EXPECT_EQ(FileBytes(before), first);

    // The save damaged: the one before loads, and a later save keeps that one, not the damaged file.
    const std::vector<std::uint8_t> damaged = CutShort(FileBytes(SavePath()), 7);
    WriteSave(damaged);
    Serialization::ClearWorld();
    {
        TestSupport::LogCapture log;
        EXPECT_TRUE(Serialization::TryLoadWorld());
        EXPECT_THAT(log.Errors(), Contains(HasSubstr("at UnversionedWorldData.LoadVersionIndependant")));
    }
    EXPECT_EQ(CurrentProgress().frames, 1);
    EXPECT_TRUE(Serialization::migrationFailing());
    EXPECT_EQ(FileBytes(BrokenPath()), damaged);
    EXPECT_THAT(Serialization::loadNotice(), HasSubstr("the game saved before it was loaded"));
    EXPECT_THAT(Serialization::loadNotice(), HasSubstr("SaveWorld.broken.1.dat in " + engine.dataDir().string()));
    Serialization::SaveWorld();
    EXPECT_EQ(FileBytes(before), first);
    Serialization::ClearWorld();
    EXPECT_TRUE(Serialization::TryLoadWorld());
    EXPECT_THAT(Serialization::loadNotice(), IsEmpty()) << "a save that loads tells nothing";

    // No save at all but the one before: it loads, with a warning in the log and nothing to tell.
    std::filesystem::remove(SavePath());
    Serialization::ClearWorld();
    {
        TestSupport::LogCapture log;
        EXPECT_TRUE(Serialization::TryLoadWorld());
        EXPECT_THAT(log.Warnings(), Contains(HasSubstr("the save before it was loaded")));
    }
    EXPECT_EQ(CurrentProgress().frames, 1);
    EXPECT_THAT(Serialization::loadNotice(), IsEmpty());

    // Deleting the save deletes the one before too, so that nothing comes back.
    Serialization::SaveWorld();
    Serialization::SaveWorld();
    ASSERT_TRUE(std::filesystem::exists(before));
    Serialization::DeleteSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(std::filesystem::exists(before));
    Serialization::ClearWorld();
    EXPECT_FALSE(Serialization::TryLoadWorld());
    EXPECT_THAT(Serialization::loadNotice(), IsEmpty());
}

TEST_F(SerializationTest, SaveThatCannotBeWrittenIsLoggedAndTheLastGoodSaveStays) {
    HalvernTools::ECSGame::ECSUtils::CreateEntity(Progress{1, 10, Mood::Calm});
    Serialization::SaveWorld();
    const std::vector<std::uint8_t> good = FileBytes(SavePath());

    HalvernTools::ECSGame::ECSUtils::ModifyComponent<Progress>(
        HalvernTools::ECSGame::ECSUtils::GetSingleEntity<Progress>(false), [](Progress& p) { p.frames = 2; });
    Engine::Files::SetFailAfterBytesForTests(30);
    {
        TestSupport::LogCapture log;
        EXPECT_NO_THROW(Serialization::SaveWorld());
        EXPECT_THAT(log.Errors(), Contains(HasSubstr("SaveWorld: cannot write")));
    }
    Engine::Files::SetFailAfterBytesForTests(-1);
    EXPECT_EQ(FileBytes(SavePath()), good);
    EXPECT_TRUE(Serialization::TryLoadWorld());
    EXPECT_EQ(CurrentProgress().frames, 1);

    std::filesystem::remove(SavePath());
    std::filesystem::create_directories(SavePath());   // the file cannot be made at all
    TestSupport::LogCapture log;
    EXPECT_NO_THROW(Serialization::SaveWorld());
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("SaveWorld: cannot write")));
}

// Fault caught: damage that still parses loaded as if it were good, then written into the next save
// and the save before. Bytes of a save changed in turn (every seventh, and each of its check): the
// save before loads, the damaged bytes are kept aside as they were, and the player is told.
TEST_F(SerializationTest, ASaveChangedInAnyOneByteIsKeptAsideAndTheSaveBeforeLoads) {
    namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
    ECSUtils::CreateEntity(Progress{1, 10, Mood::Calm});
    Serialization::SaveWorld();
    ECSUtils::ModifyComponent<Progress>(ECSUtils::GetSingleEntity<Progress>(false), [](Progress& p) {
        p.frames = 2;
        p.mood = Mood::Busy;
    });
    Serialization::SaveWorld();
    const std::vector<std::uint8_t> good = FileBytes(SavePath());
    const std::filesystem::path previous = Serialization::previousPath();
    const std::vector<std::uint8_t> before = FileBytes(previous);
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < good.size(); at += 7) offsets.push_back(at);
    for (std::size_t at = good.size() - 12; at < good.size(); ++at) offsets.push_back(at);
    for (const std::size_t at : offsets) {
        SCOPED_TRACE(testing::Message() << "byte " << at << " of " << good.size());
        RemoveKeptCopies();
        std::vector<std::uint8_t> damaged = good;
        damaged[at] ^= 0x04;
        WriteSave(damaged);
        std::ofstream(previous, std::ios::binary)
            .write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
        Serialization::ClearWorld();
        TestSupport::LogCapture log;
        ASSERT_TRUE(Serialization::TryLoadWorld());
        EXPECT_EQ(CurrentProgress().frames, 1) << "the save before";
        EXPECT_TRUE(Serialization::migrationFailing());
        EXPECT_EQ(FileBytes(BrokenPath()), damaged);
        EXPECT_THAT(Serialization::loadNotice(), HasSubstr("the game saved before it was loaded"));
        if (HasFailure()) return;
    }
}

TEST_F(SerializationTest, ASaveWrittenBeforeFilesCarriedACheckLoadsAndTheNextSaveAddsIt) {
    const std::vector<std::uint8_t> old = ProgressSave("Busy");
    WriteSave(old);
    TestSupport::LogCapture log;
    ASSERT_TRUE(Serialization::TryLoadWorld());
    EXPECT_EQ(CurrentProgress().frames, 42);
    EXPECT_THAT(Serialization::loadNotice(), IsEmpty());
    Serialization::SaveWorld();
    EXPECT_TRUE(SaveTest::WithoutCheck(FileBytes(SavePath())).has_value()) << "the save has no check";
    EXPECT_EQ(FileBytes(Serialization::previousPath()), old) << "the save before is kept as it was read";
    Serialization::ClearWorld();
    EXPECT_TRUE(Serialization::TryLoadWorld());
    EXPECT_EQ(CurrentProgress().frames, 42);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// Faults caught: a damaged save overwritten by the first save when the copy meant to keep it could
// not be written for lack of room, and the player told that the file could not be read when only
// the copy failed. A damaged file is put aside by a rename, which needs no room; where even that
// cannot be done, it stays where it is, nothing is saved over it, and the player is told so.
TEST_F(SerializationTest, ADamagedSaveIsPutAsideWithoutRoomAndNeverSavedOverWhenItCannotBe) {
    namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
    // Larger than a save, as a played game's save is larger than a new game's.
    std::vector<std::uint8_t> damaged = ProgressSave("Gone");
    damaged.resize(damaged.size() + 20000, 0x5A);
    const std::vector<std::uint8_t> damagedBefore = CutShort(ProgressSave("Busy"), 5);
    const std::filesystem::path previous = Serialization::previousPath();
    const std::filesystem::path lastNumber = engine.dataDir() / "SaveWorld.broken.4294967295.dat";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool beforeDamagedToo;
        bool kept;
        const char* told;
    };
    const Case cases[] = {
        {"only writes as long as a save work, as on a nearly full disk",
         [] { Engine::Files::SetFailAfterBytesForTests(12000); }, false, true,
         "The damaged file was put aside, unchanged, as SaveWorld.broken.1.dat in "},
        {"no write works", [] { Engine::Files::SetFailAfterBytesForTests(0); }, true, true,
         "The damaged files were put aside, unchanged, as SaveWorld.broken.1.dat and SaveWorld.broken.2.dat in "},
        {"the kept copies are numbered up to the end, and the save before damaged too",
         [&lastNumber] { std::ofstream(lastNumber) << "kept"; }, true, false,
         "The damaged files could not be put aside (the log says why), so they stay as SaveWorld.dat and "
         "SaveWorld.previous.dat in "},
        {"the kept copies are numbered up to the end", [&lastNumber] { std::ofstream(lastNumber) << "kept"; }, false,
         false, "The damaged file could not be put aside (the log says why), so it stays as SaveWorld.dat in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Files::SetFailAfterBytesForTests(-1);
        std::filesystem::remove_all(BrokenPath());
        RemoveKeptCopies();
        std::filesystem::remove(previous);
        WriteSave(damaged);
        if (c.beforeDamagedToo) {
            std::ofstream(previous, std::ios::binary)
                .write(reinterpret_cast<const char*>(damagedBefore.data()),
                       static_cast<std::streamsize>(damagedBefore.size()));
        }
        c.arrange();
        TestSupport::LogCapture log;
        EXPECT_FALSE(Serialization::TryLoadWorld());
        const std::string notice = Serialization::loadNotice();
        EXPECT_THAT(notice, HasSubstr(c.told));
        EXPECT_THAT(notice, Not(HasSubstr("could not be read was not kept")));
        // The new game saves, with the disk as it is, and then once more with room.
        Serialization::ClearWorld();
        ECSUtils::CreateEntity(Progress{3, 30, Mood::Calm});
        Serialization::SaveWorld();
        Engine::Files::SetFailAfterBytesForTests(-1);
        Serialization::SaveWorld();
        if (c.kept) {
            EXPECT_EQ(FileBytes(BrokenPath()), damaged) << "the damaged bytes are kept as they were";
            if (c.beforeDamagedToo) {
                EXPECT_EQ(FileBytes(engine.dataDir() / "SaveWorld.broken.2.dat"), damagedBefore);
            }
            EXPECT_THAT(Serialization::lastSaveProblem(), IsEmpty());
        } else {
            EXPECT_EQ(FileBytes(SavePath()), damaged) << "the damaged file was saved over";
            if (c.beforeDamagedToo) {
                EXPECT_EQ(FileBytes(previous), damagedBefore) << "the damaged save before was saved over";
            }
            EXPECT_THAT(Serialization::lastSaveProblem(), HasSubstr("SaveWorld.dat"));
            EXPECT_THAT(log.Errors(), Contains(HasSubstr("could not be put aside")));
            EXPECT_THAT(notice, HasSubstr("and the game does not save over"));
            // Deleted on purpose, the file no longer stops the saves.
            Serialization::DeleteSave();
            Serialization::SaveWorld();
            EXPECT_THAT(Serialization::lastSaveProblem(), IsEmpty());
        }
    }
    std::filesystem::remove_all(BrokenPath());
    std::filesystem::remove(lastNumber);
}

// Faults caught: a folder, FIFO or socket in place of the save was told but never put aside, so that
// every later save was refused until the player removed it by hand; and a file far larger than any
// save was read whole (its size alone tells it is damaged). Each is put aside as a damaged save is,
// unread, the save before loads, and the saves go on.
TEST_F(SerializationTest, WhateverStandsInPlaceOfTheSaveIsPutAsideAndTheSavesGoOn) {
    const std::filesystem::path save = SavePath();
    struct Case {
        const char* name;
        std::function<bool()> make;
        std::filesystem::file_type kept;
        const char* logged;
    };
    const Case cases[] = {
        {"a folder", [&save] { return std::filesystem::create_directory(save); }, std::filesystem::file_type::directory,
         "is a directory"},
        {"a FIFO", [&save] { return ::mkfifo(save.c_str(), 0644) == 0; }, std::filesystem::file_type::fifo,
         "is a FIFO"},
        {"a socket", [&save] { return TestSupport::MakeSocketFile(save); }, std::filesystem::file_type::socket,
         "is a socket"},
        {"a file a byte larger than any save",
         [&save] {
             return TestSupport::MakeSparseFile(
                 save, HalvernTools::ECSGame::DataMigration::UnversionedWorldData::maxFileBytes + 1);
         },
         std::filesystem::file_type::regular, "is 67108865 bytes, more than the 67108864 it may have"},
    };
    const std::vector<std::uint8_t> before = ProgressSave("Busy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKeptCopies();
        std::filesystem::remove_all(BrokenPath());
        std::filesystem::remove(save);
        ASSERT_TRUE(c.make());
        std::ofstream(Serialization::previousPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
        TestSupport::LogCapture log;
        EXPECT_TRUE(Serialization::TryLoadWorld()) << "the save before did not load";
        EXPECT_EQ(CurrentProgress().frames, 42);
        EXPECT_THAT(log.Errors(), Contains(HasSubstr(c.logged)));
        EXPECT_THAT(Serialization::loadNotice(),
                    HasSubstr("The damaged file was put aside, unchanged, as SaveWorld.broken.1.dat in "));
        EXPECT_EQ(std::filesystem::symlink_status(BrokenPath()).type(), c.kept);
        Serialization::SaveWorld();
        EXPECT_THAT(Serialization::lastSaveProblem(), IsEmpty());
        EXPECT_TRUE(std::filesystem::is_regular_file(save));
    }
    std::filesystem::remove_all(BrokenPath());
}

// Faults caught: a folder put aside in the save's place not counted as a kept copy (the next damaged
// save then found its name taken and stayed where it was), and deleted with the old copies though it
// may hold anything. It takes its number as any copy, and stays when the old copies go.
TEST_F(SerializationTest, AFolderPutAsideCountsAsAKeptCopyAndIsNeverDeletedWithTheOldOnes) {
    RemoveKeptCopies();
    std::filesystem::create_directory(SavePath());
    const std::string note = "the player's";
    std::ofstream(SavePath() / "a note") << note;
    TestSupport::LogCapture log;
    EXPECT_FALSE(Serialization::TryLoadWorld());
    ASSERT_TRUE(std::filesystem::is_directory(BrokenPath()));
    for (const char* mood : {"A", "B", "C", "D", "E", "F"}) {
        WriteSave(ProgressSave(mood));
        EXPECT_FALSE(Serialization::TryLoadWorld());
    }
    EXPECT_EQ(KeptNames(),
              (std::vector<std::string>{"SaveWorld.broken.1.dat", "SaveWorld.broken.3.dat", "SaveWorld.broken.4.dat",
                                        "SaveWorld.broken.5.dat", "SaveWorld.broken.6.dat", "SaveWorld.broken.7.dat"}));
    EXPECT_EQ(FileBytes(BrokenPath() / "a note"), std::vector<std::uint8_t>(note.begin(), note.end()));
    EXPECT_EQ(FileBytes(engine.dataDir() / "SaveWorld.broken.7.dat"), ProgressSave("F"));
    std::filesystem::remove_all(BrokenPath());
}

// Fault caught: a damaged save and a save before of the same bytes named the one kept copy twice in
// the player's message ("SaveWorld.broken.1.dat and SaveWorld.broken.1.dat"), and the save before
// stayed in place to be tried again at every start. The bytes are kept once, the copy is named
// once, and the second file goes, since the copy holds all of it.
TEST_F(SerializationTest, ADamagedSaveAndASaveBeforeOfTheSameBytesAreKeptOnceAndNamedOnce) {
    RemoveKeptCopies();
    const std::vector<std::uint8_t> damaged = CutShort(ProgressSave("Busy"), 5);
    WriteSave(damaged);
    std::filesystem::copy_file(SavePath(), Serialization::previousPath(),
                               std::filesystem::copy_options::overwrite_existing);
    TestSupport::LogCapture log;
    EXPECT_FALSE(Serialization::TryLoadWorld());
    const std::string notice = Serialization::loadNotice();
    EXPECT_THAT(notice, HasSubstr("The damaged file was put aside, unchanged, as SaveWorld.broken.1.dat in "));
    EXPECT_EQ(notice.find("SaveWorld.broken.1.dat"), notice.rfind("SaveWorld.broken.1.dat")) << notice;
    EXPECT_EQ(KeptNames(), std::vector<std::string>{"SaveWorld.broken.1.dat"});
    EXPECT_EQ(FileBytes(BrokenPath()), damaged);
    EXPECT_FALSE(std::filesystem::exists(Serialization::previousPath()));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SerializationTest, ApplySaveFromStrTakesOnlyAReadableSave) {
    const std::vector<std::uint8_t> save = ProgressSave("Busy");
    Serialization::ApplySaveFromStr(HalvernTools::SerializationUtils::EncodeToString(save));
    EXPECT_EQ(FileBytes(SavePath()), save);
    EXPECT_EQ(store().EntityCount(), 0u) << "the store is not reloaded";

    struct Case {
        const char* name;
        std::string text;
    };
    const Case rejected[] = {
        {"not Base64", "not base64!"},
        {"5 bytes", HalvernTools::SerializationUtils::EncodeToString(std::vector<std::uint8_t>{1, 0, 0, 0, 1})},
        {"header check fails", HalvernTools::SerializationUtils::EncodeToString(Bytes().I32(1).I32(2).data)},
        {"a negative count", HalvernTools::SerializationUtils::EncodeToString(Bytes().I32(1).I32(1).I32(-1).data)},
    };
    for (const Case& c : rejected) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Serialization::ApplySaveFromStr(c.text), HalvernTools::FormatError);
        EXPECT_EQ(FileBytes(SavePath()), save) << "the save is left as it was";
    }
    EXPECT_THROW(Serialization::ApplySaveFromStr(""), HalvernTools::ArgumentError);
}

TEST_F(SerializationTest, SendingWithoutASaveLogsAndSendsNothing) {
    auto transport = std::make_shared<Engine::RecordingMailTransport>();
    HalvernTools::EmailSetup setup;
    setup.transport = transport;
    HalvernTools::Email::Setup(setup);
    TestSupport::LogCapture log;
    Serialization::SendSaveToDeveloper("from debug panel");
    EXPECT_THAT(log.Errors(), Contains("Serialization: there is no save file to send to the developers"));
    EXPECT_THAT(transport->Records(), IsEmpty());
}

// --- With the game root ---

// Fault caught: saves that fail told to nobody but the log. The root tells the player at the first
// save that fails, then not again until a save has worked and another one fails.
TEST_F(SerializationTest, AFailingSaveIsToldOnceAndAgainOnlyAfterOneHasWorked) {
    SaveRoot& root = MakeRoot();
    struct Step {
        bool fails;
        bool told;
    };
    const Step steps[] = {{false, false}, {true, true},   {true, false},  {true, false}, {false, false},
                          {true, true},   {false, false}, {false, false}, {true, true}};
    TestSupport::LogCapture log;
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "save " << ++i << (step.fails ? " fails" : " works"));
        Engine::Files::SetFailAfterBytesForTests(step.fails ? 0 : -1);
        root.Save();
        const std::string notice = root.TakeSaveNotice();
        EXPECT_EQ(notice.empty(), !step.told) << notice;
        if (step.told) {
            EXPECT_THAT(notice, HasSubstr("Your progress cannot be saved"));
            EXPECT_THAT(notice, HasSubstr("injected failure")) << "the reason";
        }
        EXPECT_EQ(Serialization::lastSaveProblem().empty(), !step.fails);
    }
}

TEST_F(SerializationTest, RelaunchRestoresTheWorldAndHandsOutTheTimeAway) {
    SaveRoot& first = MakeRoot();
    EXPECT_TRUE(first.firstLaunch());
    engine.StepFrames(10);
    const Progress played = CurrentProgress();
    ASSERT_EQ(played.frames, 10);

    engine.clock().AdvanceSeconds(3600.0);
    engine.Relaunch();   // the quit step saves
    FrameworkTest::Reset();
    SaveRoot& second = MakeRoot();
    EXPECT_FALSE(second.firstLaunch());
    EXPECT_EQ(CurrentProgress().frames, played.frames);
    EXPECT_EQ(CurrentProgress().coins, 100);
    EXPECT_EQ(CurrentProgress().mood, Mood::Busy);
    const auto& received = second.Get<FrameworkTest::OfflineRecorder>()->received;
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NEAR(received[0].first, 3600.0f, 0.01f);
    EXPECT_EQ(received[0].second, HalvernTools::ECSGame::OfflineType::AppClosed);
}

TEST_F(SerializationTest, BrokenSaveGivesANewGameAndIsKeptWhenTheFirstAutosaveReplacesIt) {
    auto transport = std::make_shared<Engine::RecordingMailTransport>();
    HalvernTools::EmailSetup setup;
    setup.transport = transport;
    HalvernTools::Email::Setup(setup);
    const std::vector<std::uint8_t> broken = ProgressSave("Gone");
    WriteSave(broken);

    TestSupport::LogCapture log;
    SaveRoot& root = MakeRoot();
    EXPECT_TRUE(root.firstLaunch());
    EXPECT_EQ(CurrentProgress().frames, 0) << "a new game";
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("Requested value 'Gone'")));
    engine.StepFrame();   // the first frame's autosave

    const auto replaced =
        HalvernTools::ECSGame::DataMigration::UnversionedWorldData::LoadVersionIndependant(SavePath());
    ASSERT_TRUE(replaced.has_value()) << "the new game's save replaced the broken one";
    EXPECT_EQ(FileBytes(BrokenPath()), broken) << "the broken save's bytes are kept";
    EXPECT_THAT(transport->Records(), IsEmpty()) << "no mail outside release builds";
}

TEST_F(SerializationTest, EveryBrokenSaveIsKeptUnderItsOwnNameAndTheNewestFewStay) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        Names before;                          // kept copies already there, each holding its own name
        std::vector<const char*> corrupted;    // the moods of the broken saves, loaded in turn
        Names after;
    };
    const Case cases[] = {
        {"two in a row", {}, {"Gone", "Lost"}, {"SaveWorld.broken.1.dat", "SaveWorld.broken.2.dat"}},
        {"the same file failing twice", {}, {"Gone", "Gone"}, {"SaveWorld.broken.1.dat"}},
        {"after the one copy older builds kept",
         {"SaveWorld.broken.dat"},
         {"Gone"},
         {"SaveWorld.broken.1.dat", "SaveWorld.broken.dat"}},
        {"after the highest number kept",
         {"SaveWorld.broken.3.dat"},
         {"Gone"},
         {"SaveWorld.broken.3.dat", "SaveWorld.broken.4.dat"}},
        {"names that are no kept copy are left alone",
         {"SaveWorld.broken.01.dat", "SaveWorld.broken.x.dat"},
         {"Gone"},
         {"SaveWorld.broken.01.dat", "SaveWorld.broken.1.dat", "SaveWorld.broken.x.dat"}},
        {"seven: the newest five stay",
         {"SaveWorld.broken.dat"},
         {"A", "B", "C", "D", "E", "F", "G"},
         {"SaveWorld.broken.3.dat", "SaveWorld.broken.4.dat", "SaveWorld.broken.5.dat", "SaveWorld.broken.6.dat",
          "SaveWorld.broken.7.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKeptCopies();
        for (const std::string& name : c.before) std::ofstream(engine.dataDir() / name) << name;
        TestSupport::LogCapture log;
        std::vector<std::vector<std::uint8_t>> files;
        for (const char* mood : c.corrupted) {
            files.push_back(ProgressSave(mood));
            WriteSave(files.back());
            EXPECT_FALSE(Serialization::TryLoadWorld());
        }
        EXPECT_EQ(KeptNames(), c.after);
        for (const std::string& name : c.before) {
            if (std::filesystem::exists(engine.dataDir() / name)) {
                EXPECT_EQ(FileBytes(engine.dataDir() / name), std::vector<std::uint8_t>(name.begin(), name.end()))
                    << name << " was overwritten";
            }
        }
        // The newest copy holds the last broken save, the one before it the one before.
        const Names numbered = [&c] {
            Names result = c.after;
            std::erase_if(result, [&c](const std::string& name) {
                return std::find(c.before.begin(), c.before.end(), name) != c.before.end();
            });
            return result;
        }();
        ASSERT_FALSE(numbered.empty());
        EXPECT_EQ(FileBytes(engine.dataDir() / numbered.back()), files.back());
        if (numbered.size() >= 2) {
            EXPECT_EQ(FileBytes(engine.dataDir() / numbered[numbered.size() - 2]), files[files.size() - 2]);
        }
        EXPECT_THAT(log.Errors(), Not(Contains(HasSubstr("Serialization:"))));
    }
}

TEST_F(SerializationTest, TwoBrokenSavesAtTwoStartsLeaveBothCopies) {
    const std::vector<std::uint8_t> first = ProgressSave("Gone");
    const std::vector<std::uint8_t> second = CutShort(ProgressSave("Busy"), 5);
    TestSupport::LogCapture log;
    WriteSave(first);
    EXPECT_TRUE(MakeRoot().firstLaunch());
    engine.StepFrame();   // the new game's first autosave replaces the broken file
    engine.Relaunch();
    FrameworkTest::Reset();
    WriteSave(second);    // the save breaks again; the good one before it loads
    EXPECT_FALSE(MakeRoot().firstLaunch());
    engine.StepFrame();
    EXPECT_EQ(KeptNames(), (std::vector<std::string>{"SaveWorld.broken.1.dat", "SaveWorld.broken.2.dat"}));
    EXPECT_EQ(FileBytes(engine.dataDir() / "SaveWorld.broken.1.dat"), first);
    EXPECT_EQ(FileBytes(engine.dataDir() / "SaveWorld.broken.2.dat"), second);
    EXPECT_EQ(Serialization::brokenSavePaths(),
              (std::vector<std::string>{(engine.dataDir() / "SaveWorld.broken.1.dat").string(),
                                        (engine.dataDir() / "SaveWorld.broken.2.dat").string()}));
}

TEST_F(SerializationTest, InReleaseBuildsABrokenSaveIsMailedToTheDevelopers) {
    std::unique_ptr<TestSupport::MailSetup> mail;
    try {
        mail = std::make_unique<TestSupport::MailSetup>("throwaway-pw-16c", "1.0(1)-0-Release");
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
    HalvernTools::BuildModeSettings::instance()._mode = HalvernTools::BuildModeType::Release;

    // A broken save of some size, so that its Base64 body spans many wrapped lines.
    std::vector<std::uint8_t> broken = ProgressSave("Gone");
    for (int i = 0; i < 3000; ++i) broken.push_back(static_cast<std::uint8_t>(i * 7));
    WriteSave(broken);
    TestSupport::LogCapture log;
    SaveRoot& root = MakeRoot();
    EXPECT_TRUE(root.firstLaunch());
    ASSERT_TRUE(mail->RunUntilSent()) << "the send never finished";

    const auto messages = mail->server->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].mailFrom, "game@pomvale.test");
    EXPECT_THAT(messages[0].rcptTos, testing::ElementsAre("devs@pomvale.test"));
    EXPECT_EQ(TestSupport::DecodeSubject(TestSupport::HeaderValue(messages[0].content, "Subject")),
              "Broken save from Pomvale TestPhone 3 13:07 build 1.0(1)-0-Release");
    std::string body;
    for (const std::string& line : TestSupport::CrlfLines(TestSupport::BodyOf(messages[0].content))) body += line;
    EXPECT_EQ(body, HalvernTools::SerializationUtils::EncodeToString(broken));
    EXPECT_THAT(log.Errors(), testing::Not(Contains(HasSubstr("can't send"))));
}

}  // namespace SaveServiceTest
