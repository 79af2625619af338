/*
 * Runs the game's root object through whole runs: a new game, a start from a save, damaged or
 * unwritable saves, a world reset and a scene without its configs. A test builds a GameFixture,
 * gets the root from it, and checks the outcome through the root's controllers and the component
 * records behind their entities. A second run is made by ending the first with Restart or Relaunch
 * and then calling MakeRoot again; anything to be changed while the game is closed goes between
 * the two. The save tests compare files byte for byte, so both file helpers work in binary.
 */
#include "game/PomvaleRoot.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/levels/Level.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "engine/platform/Files.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Label.h"
#include "game/PomvaleWindows.h"
#include "game/analytics/RateUsData.h"
#include "game/beds/PlantSlotData.h"
#include "game/beds/PlantSlotsController.h"
#include "game/depots/SimpleDepotData.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/depots/WellController.h"
#include "game/depots/WellData.h"
#include "game/levels/PomvaleLevelsController.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/plants/PlantsController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/store/SeedStoreController.h"
#include "kit/resources/ResourceManager.h"
#include "services/notifications/PushNotificationsManager.h"
#include "support/LogCapture.h"
#include "tests/game/GameFixture.h"
#include "ui/MessageWindow.h"
#include "ui/Windows.h"
#include "PomvaleBuildPaths.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HalvernTools::ECSGame::Level;
using HcUtils::ResourceType;
using Pomvale::PomvaleRoot;
using testing::HasSubstr;

TEST(PomvaleRoot, TypedFieldsGetTheirControllersAndSkinFieldsStayEmpty) {
    GameFixture game;
    PomvaleRoot& root = game.MakeRoot();
    EXPECT_EQ(root.levels, root.Get<Pomvale::PomvaleLevelsController>());
    EXPECT_EQ(root.money, root.Get<Pomvale::PomvaleMoneyController>());
    EXPECT_EQ(root.character, root.Get<Pomvale::PlayerCharacterController>());
    EXPECT_EQ(root.slots, root.Get<Pomvale::PlantSlotsController>());
    EXPECT_EQ(root.plants, root.Get<Pomvale::PlantsController>());
    EXPECT_EQ(root.well, root.Get<Pomvale::WellController>());
    EXPECT_EQ(root.simpleDepots, root.Get<Pomvale::SimpleDepotsController>());
    // Two null pointers would also compare equal above, so these two fields are checked for a real
    // object as well.
    EXPECT_NE(root.levels, nullptr);
    EXPECT_NE(root.simpleDepots, nullptr);
    EXPECT_EQ(root.moneySkin, nullptr);
    EXPECT_EQ(root.progressSkin, nullptr);
}

TEST(PomvaleRoot, NewGameHasTheStartingRecords) {
    GameFixture game;
    PomvaleRoot& root = game.MakeRoot();
    // The amounts below are those of a new game, so a save found here would make the rest of the
    // test meaningless.
    ASSERT_TRUE(root.firstLaunch());

    EXPECT_EQ(root.money->amount(), 10);

    const Engine::Entity player = root.character->Entity();
    ASSERT_FALSE(player.IsNull());
    EXPECT_FALSE(root.character->CanUseCan());
    EXPECT_FALSE(root.character->CanUseBasket());

    auto* store = root.Get<Pomvale::SeedStoreController>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetStoreItems().size(), 3u);
    for (auto kind : {Pomvale::InventoryItemType::AppleSeed, Pomvale::InventoryItemType::LemonSeed,
                      Pomvale::InventoryItemType::CherrySeed}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The lookup goes from kind to entity and back to kind, which catches an entity that
        // stands for the wrong seed.
        EXPECT_EQ(store->GetItemType(store->GetEntity(kind)), kind);
        EXPECT_EQ(store->GetCount(kind), 1);
    }

    const std::vector<Engine::Entity> beds = root.slots->GetSlots();
    ASSERT_EQ(beds.size(), 1u);
    EXPECT_EQ(root.slots->Count(), 1);
    const auto bed = ECSUtils::GetComponentData<Pomvale::PlantSlotData>(beds[0]);
    EXPECT_EQ(bed.id, 0);
    EXPECT_EQ(bed.phase, Pomvale::PlantSlotPhase::Empty);
    // An id of -1 means that no plant stands in the bed; real plant ids begin at 0.
    EXPECT_EQ(bed.plantId, -1);
    // The bed's water is a depot record on the bed's own entity, so the same handle reads both
    // records.
    const Pomvale::SimpleDepotData water = Pomvale::SimpleDepotsController::GetData(beds[0]);
    EXPECT_EQ(water.type, ResourceType::Water);
    EXPECT_EQ(water.Amount, 0);
    EXPECT_EQ(water.Capacity, 10);

    EXPECT_EQ(root.plants->Count(), 0);

    const Pomvale::SimpleDepotData well = Pomvale::SimpleDepotsController::GetData(root.well->Entity());
    EXPECT_EQ(well.Amount, 10000000);
    EXPECT_EQ(well.Capacity, 10000000);
    // No frame is stepped between making the root and this line, so the two tick counts can be
    // compared for exact equality.
    EXPECT_EQ(root.well->LastRaiseTime(), Engine::WallClock::Current().LocalNowTicks());

    const auto rate = ECSUtils::GetSingleComponentData<Pomvale::RateUsData>(false);
    EXPECT_EQ(rate.showTimes, 0);
    EXPECT_EQ(rate.lastShownTime, 0.0f);
}

TEST(PomvaleRoot, StartsInTheMainMenuWithTheBackdropHiddenNewOrLoaded) {
    for (bool fromSave : {false, true}) {
        SCOPED_TRACE(fromSave ? "from a save" : "new install");
        GameFixture game;
        // A first run is made and ended so that the root below finds a save, and firstLaunch()
        // must then be false.
        if (fromSave) {
            game.MakeRoot();
            game.Restart();
        }
        PomvaleRoot& root = game.MakeRoot();
        EXPECT_EQ(root.firstLaunch(), !fromSave);
        EXPECT_TRUE(game.mainMenu().shown());
        EXPECT_EQ(root.levels->state(), Level::State::inMenu);
        // The registry is reached through its base class, but backShown() is asked of the game's
        // own subclass; a null cast means that the wrong registry is in place.
        auto* windows = dynamic_cast<Pomvale::PomvaleWindows*>(HalvernTools::Windows::instance());
        ASSERT_NE(windows, nullptr);
        EXPECT_FALSE(windows->backShown());
        game.mainMenu().SetShown(false);
        EXPECT_FALSE(windows->backShown());   // nothing shown: the base rule says no
    }
}

// Reads the file through to its end without newline translation. A file that cannot be opened
// gives an empty string, the same as an empty file, so a caller who cares about the difference has
// to check for existence separately.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that is destroyed at the end of the statement, so the text is flushed
// and the file closed before the function returns. Truncating first means that a shorter text
// leaves no tail of the old file, and an empty text leaves a file of zero bytes.
void WriteFileText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The ways a player's save was found damaged: six bytes changed in its type table, cut short, empty.
std::string Damaged(std::string save, int how) {
    // The save is a copy, so the caller keeps the undamaged bytes. Case 0 needs at least 26 bytes,
    // and since the mask is not zero each of the six bytes really changes (0x00 becomes 0x5a).
    // Case 1 returns a save of 2000 bytes or fewer unchanged, so the caller has to make sure that
    // there is more to cut.
    switch (how) {
        case 0:
            for (std::size_t at = 20; at < 26; ++at) save[at] = static_cast<char>(save[at] ^ 0x5a);
            return save;
        case 1: return save.substr(0, 2000);
        default: return {};
    }
}

// The save file at the start: the newest save damaged gives the one before; both damaged give a new
// game. Either way the player is told once, in a message window over the main menu, and every
// unreadable file that held something is kept beside the save.
TEST(PomvaleRoot, ADamagedSaveLoadsTheOneBeforeOrANewGameAndThePlayerIsToldOnce) {
    struct Case {
        const char* name;
        // Handed to Damaged as its how: 0 changes bytes, 1 cuts, 2 empties.
        int damage;
        bool previousDamagedToo;
    };
    const Case cases[] = {
        {"six changed bytes", 0, false},          {"cut to 2000 bytes", 1, false}, {"empty", 2, false},
        {"both with six changed bytes", 0, true}, {"both empty", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game([](Engine::RuntimeOptions& options) { options.assetsDir = POMVALE_ASSETS_DIR; });
        const std::filesystem::path data = game.engine.dataDir();
        PomvaleRoot& first = game.MakeRoot();
        // Different amounts mark the two saves, so the balance loaded later tells where it came
        // from: 25 is the previous save, 10 a new game, and 40 would mean that the damage went
        // unnoticed.
        first.money->SetMoney(25);
        first.Save();
        first.money->SetMoney(40);
        game.engine.Relaunch();   // the quit step saves: 40 is the newest save, 25 the one before
        // Played after Relaunch and before the next MakeRoot, here and at the end of the loop, so
        // that the platform is in place when the root starts.
        game.devices.PlayPlatform(game.engine.runtime(), Engine::DevicePlatform::Android);
        const std::string newest = FileText(data / "SaveWorld.dat");
        const std::string before = FileText(data / "SaveWorld.previous.dat");
        // Cutting to 2000 bytes damages nothing unless the save is longer, and the two files have
        // to differ for the kept copies to be told apart.
        ASSERT_GT(newest.size(), 2000u);
        ASSERT_NE(newest, before);
        const std::string broken = Damaged(newest, c.damage);
        const std::string brokenBefore = Damaged(before, c.damage);
        WriteFileText(data / "SaveWorld.dat", broken);
        if (c.previousDamagedToo) WriteFileText(data / "SaveWorld.previous.dat", brokenBefore);

        PomvaleRoot& root = game.MakeRoot();
        EXPECT_EQ(root.firstLaunch(), c.previousDamagedToo);
        EXPECT_EQ(root.money->amount(), c.previousDamagedToo ? 10 : 25);
        EXPECT_TRUE(game.mainMenu().shown());
        // This lookup gives null while no message window exists; the last check of the loop relies
        // on that to show that a good save says nothing.
        auto* message = HalvernTools::Windows::instance()->Get<HalvernTools::MessageWindow>(nullptr, false);
        ASSERT_NE(message, nullptr) << "the player was not told";
        EXPECT_TRUE(message->shown());
        const std::string& text = message->message->text;
        EXPECT_THAT(text,
                    HasSubstr(c.previousDamagedToo ? "a new game was started" : "the game saved before it was loaded"));
        // The kept copies, and where they are.
        std::vector<std::string> kept;
        // Kept copies are numbered from 1, newest save first, and an empty file is not kept. With
        // both files changed, number 1 is the newest save and number 2 the one before; with the
        // newest file empty the list stays empty.
        if (!broken.empty()) kept.push_back(broken);
        if (c.previousDamagedToo && !brokenBefore.empty()) kept.push_back(brokenBefore);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::string name = "SaveWorld.broken." + std::to_string(i + 1) + ".dat";
            EXPECT_EQ(FileText(data / name), kept[i]) << name;
            EXPECT_THAT(text, HasSubstr(name));
        }
        // The number after the last kept copy must be free: 3 when both files were kept, 1 when
        // none was. This catches a copy made of an empty or a healthy file.
        EXPECT_FALSE(std::filesystem::exists(data / ("SaveWorld.broken." + std::to_string(kept.size() + 1) + ".dat")));
        EXPECT_THAT(text, HasSubstr(kept.empty() ? "empty, so nothing was kept" : data.string()));

        // Once: a world reset does not tell it again, and the next save is a good one.
        message->SetShown(false);
        root.ResetWorld();
        EXPECT_FALSE(message->shown());
        // Writes a good save over the damaged one, so that the next run has nothing to report.
        root.Save();
        game.engine.Relaunch();
        game.devices.PlayPlatform(game.engine.runtime(), Engine::DevicePlatform::Android);
        game.MakeRoot();
        EXPECT_EQ(HalvernTools::Windows::instance()->Get<HalvernTools::MessageWindow>(nullptr, false), nullptr)
            << "a good save told the player something";
    }
}

// Fault caught: saves that fail told to nobody but the log. The save the framework says the player
// is to be told of shows why in a message window, after anything the window shows already; one it
// has told of already shows nothing. (When the framework tells is its own test's matter.)
TEST(PomvaleRoot, ASaveThatFailsIsToldInAMessageWindowAfterWhatItShows) {
    GameFixture game([](Engine::RuntimeOptions& options) { options.assetsDir = POMVALE_ASSETS_DIR; });
    PomvaleRoot& root = game.MakeRoot();
    // Looks the window up anew at each call, because it does not exist before the first failed
    // save.
    const auto message = [] {
        return HalvernTools::Windows::instance()->Get<HalvernTools::MessageWindow>(nullptr, false);
    };
    TestSupport::LogCapture log;
    // With 0 a write fails before its first byte, and -1 takes the failure away again. The setting
    // is static and outlives the fixture, so it has to be back at -1 when the test ends or the
    // saves of later tests would fail too.
    Engine::Files::SetFailAfterBytesForTests(0);
    root.Save();
    ASSERT_NE(message(), nullptr) << "the player was not told";
    EXPECT_TRUE(message()->shown());
    EXPECT_THAT(message()->message->text, testing::StartsWith("Your progress cannot be saved"));
    EXPECT_THAT(message()->message->text, HasSubstr("injected failure"));
    // Closed by hand, so that a second telling would show up as the window opening again.
    message()->SetShown(false);
    root.Save();
    EXPECT_FALSE(message()->shown()) << "told twice";

    Engine::Files::SetFailAfterBytesForTests(-1);
    // This save succeeds, which ends the run of failures: the next failure is a new one and is
    // expected to be told again.
    root.Save();
    HalvernTools::MessageWindow::Show("Something else.");
    Engine::Files::SetFailAfterBytesForTests(0);
    root.Save();
    Engine::Files::SetFailAfterBytesForTests(-1);
    // The new text is added after a blank line and does not replace what the player has yet to
    // read.
    EXPECT_THAT(message()->message->text, testing::StartsWith("Something else.\n\nYour progress cannot be saved"));
}

TEST(PomvaleRoot, RegistersTheReminderOncePerRun) {
    GameFixture game;
    // Read before the root exists, since the reminder's delivery time is counted from the start of
    // the run.
    const std::int64_t start = Engine::WallClock::Current().LocalNowTicks();
    PomvaleRoot& root = game.MakeRoot();
    game.Step(2);
    root.ResetWorld();
    game.Step(2);

    const auto& pending = game.devices.notifications->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.title, "");
    EXPECT_EQ(pending[0].notification.body, "We miss you! :(");
    // At 10,000,000 ticks a second the offset is 86,400 seconds, one day. The world reset in
    // between must neither move it nor add a second reminder.
    EXPECT_EQ(pending[0].notification.deliveryTicks, start + 864'000'000'000);
    // The manager's own list is counted too, because a config added twice need not show in the
    // pending notifications.
    int configs = 0;
    for (const auto& config : HalvernTools::PushNotificationsManager::instance()->configs) {
        if (config.configId == "after_game_time") ++configs;
    }
    EXPECT_EQ(configs, 1);
}

TEST(PomvaleRoot, ResetShowsTheMainMenuAgainAndClearsThePools) {
    GameFixture game;
    PomvaleRoot& root = game.MakeRoot();
    game.Step();
    // Raises the starting 10 to 15, so that the 10 expected after the reset proves that the money
    // was really put back.
    root.money->AddMoney(5, true);
    game.mainMenu().OnPlayPressed();
    ASSERT_FALSE(game.mainMenu().shown());
    ASSERT_EQ(root.levels->state(), Level::State::playing);

    // An idle unit waiting in the water pool.
    HcUtils::ResourceInfo* water = game.resources().GetResourceInfo(ResourceType::Water);
    ASSERT_NE(water, nullptr);
    HcUtils::IResource* unit = water->GetIstance();
    ASSERT_NE(unit, nullptr);
    // Disposing of a unit puts it back in its pool as inactive. The assertion after it matters:
    // with an empty pool, the count of zero after the reset would prove nothing.
    unit->Dispose();
    ASSERT_GT(water->Pool().CountInactive(), 0);

    root.ResetWorld();
    EXPECT_TRUE(game.mainMenu().shown());
    EXPECT_EQ(root.levels->state(), Level::State::inMenu);
    EXPECT_EQ(root.money->amount(), 10);
    EXPECT_EQ(water->Pool().CountInactive(), 0);
}

TEST(PomvaleRoot, TimeAwayChangesNothingThroughTheGameTime) {
    GameFixture game;
    game.MakeRoot();
    game.Step(3);
    game.Restart();
    // Moves the clock on by one hour, 3600 seconds of 10,000,000 ticks, while the game is closed.
    // It has to happen before MakeRoot, so that the new run starts with the time already gone.
    game.engine.clock().SetUtcTicks(game.engine.clock().UtcNowTicks() + 3600LL * 10'000'000);
    PomvaleRoot& root = game.MakeRoot();
    game.Step(3);
    EXPECT_EQ(root.money->amount(), 10);
    EXPECT_EQ(root.slots->Count(), 1);
    EXPECT_EQ(root.plants->Count(), 0);
}

TEST(PomvaleRoot, MissingConfigsAreNamedAndTheirDefaultsUsed) {
    GameFixture game;
    TestSupport::LogCapture log;
    Engine::GameObject& object = Engine::GameObject::Create("Root");
    // The root is put together by hand here, without the fixture's scene. Being inactive, it wakes
    // only at SetActive(true), when the log capture is already listening for what it reports.
    object.SetActive(false);
    PomvaleRoot& root = object.AddComponent<PomvaleRoot>();
    object.SetActive(true);
    EXPECT_TRUE(log.Contains("PomvaleRoot: the scene has no TreesConfig; its defaults are used"));
    EXPECT_TRUE(log.Contains("PomvaleRoot: the scene has no window registry"));
    EXPECT_EQ(root.money->amount(), 10);
    // The capacity of 10 matches the one in the configured new game, so the built-in default
    // stands in for the config; at(0) also fails the test if no bed was made.
    EXPECT_EQ(Pomvale::SimpleDepotsController::GetData(root.slots->GetSlots().at(0)).Capacity, 10);
}

}  // namespace
}  // namespace GameTests
