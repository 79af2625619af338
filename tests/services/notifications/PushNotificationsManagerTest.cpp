/*
 * Checks scheduling of local notifications from registered configs. A config is a set of
 * callbacks; each pass asks them for the current content, compares its hash with the one stored in
 * PlayerPrefs, and on a change cancels the stored id and sends a new notification. A pass runs on
 * registration, on DebugScheduleNotifications() and on going to the background. Most tests read a
 * scripted plugin's records; the desktop tests use the plugin that writes to the data folder. A
 * manager must exist before a config is added.
 */
#include "services/notifications/PushNotificationsManager.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/DateTime.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Engine::DevicePlatform;
using Engine::PlayerPrefs;
using HalvernTools::PushNotificationsManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What a config's callbacks return; a test changes it between schedules.
struct Content {
    bool exists = true;
    std::string title = "Your garden";
    std::string desc = "The trees are ripe";
    // In local ticks: midnight one day after the manual clock's start, which falls on 2024-01-02.
    std::int64_t when = Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay;
};

// A manager on a new object; the fields are set before its creation step runs.
PushNotificationsManager& MakeManager(bool initDefaultChannel = true, bool loggingInEditor = true) {
    Engine::GameObject& object = Engine::GameObject::Create("Notifications");
    object.SetActive(false);
    auto& manager = object.AddComponent<PushNotificationsManager>();
    manager.initDefaultChannel = initDefaultChannel;
    manager.loggingInEditor = loggingInEditor;
    // Switching the object on runs the creation step with the fields above; it initialises the
    // plugin, and configs can be added from then on.
    object.SetActive(true);
    return manager;
}

// Registers a config whose four callbacks share one Content. The shared pointer keeps it alive as
// long as the manager holds the callbacks, and a test that edits it changes what the next pass
// sees. Registration schedules at once, so a valid config has already been sent when this returns.
void AddConfig(const std::string& id, std::shared_ptr<Content> content) {
    PushNotificationsManager::AddNotificationConfig(
        id, [content] { return content->exists; }, [content] { return content->title; },
        [content] { return content->desc; }, [content] { return content->when; });
}

class PushNotificationsTest : public ::testing::Test {
protected:
    Engine::ScriptedNotifications& plugin() { return *fixture.devices.notifications; }

    ServicesTests::DeviceFixture fixture{DevicePlatform::Android};
};

// A plain TEST, because each turn of the loop needs its own fixture: the plugin records and the
// manager singleton must start afresh for the second case.
TEST(PushNotificationsManager, InitialisesThePluginWithTheDefaultChannelOrNone) {
    for (const bool withChannel : {true, false}) {
        SCOPED_TRACE(withChannel ? "default channel" : "no channel");
        ServicesTests::DeviceFixture fixture{DevicePlatform::Android};
        MakeManager(withChannel);
        const auto& initializations = fixture.devices.notifications->initializations;
        ASSERT_EQ(initializations.size(), 1u);
        if (!withChannel) {
            // Without the default channel the plugin is still initialised once, just with an empty
            // channel list.
            EXPECT_TRUE(initializations[0].empty());
            continue;
        }
        ASSERT_EQ(initializations[0].size(), 1u);
        EXPECT_EQ(initializations[0][0].id, "main_notifications_channel");
        EXPECT_EQ(initializations[0][0].name, "Main notifications");
        EXPECT_EQ(initializations[0][0].description, "Important game events");
    }
}

TEST_F(PushNotificationsTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    PushNotificationsManager& first = MakeManager();
    Engine::GameObject& second = Engine::GameObject::Create("Second");
    second.AddComponent<PushNotificationsManager>();
    // The object is about to be destroyed, so a handle is kept: it turns false once the object is
    // gone, whereas the reference would dangle.
    const Engine::Handle<Engine::GameObject> secondHandle(&second);
    fixture.engine.StepFrame();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(PushNotificationsManager::instance(), &first);
    // The second manager must step aside before it initialises the plugin, or there would be two
    // entries here.
    EXPECT_EQ(plugin().initializations.size(), 1u);
    EXPECT_EQ(first.gameObject().sceneHandle(), Engine::keptSceneHandle);
}

TEST_F(PushNotificationsTest, AFreshInstallSendsOnceAndUnchangedContentIsNotSentAgain) {
    PushNotificationsManager& manager = MakeManager();
    auto content = std::make_shared<Content>();
    AddConfig("reminder", content);
    ASSERT_EQ(plugin().sent.size(), 1u);
    const Engine::ScheduledNotification& sent = plugin().sent[0];
    EXPECT_EQ(sent.notification.title, "Your garden");
    EXPECT_EQ(sent.notification.body, "The trees are ripe");
    EXPECT_EQ(sent.notification.deliveryTicks, content->when);
    EXPECT_EQ(sent.notification.channelId, "main_notifications_channel");
    // Two entries are kept for a config: the notification's id under the config's own name, and
    // the content hash under that name plus "_hash".
    EXPECT_EQ(PlayerPrefs::GetInt("reminder"), sent.id);
    EXPECT_TRUE(PlayerPrefs::HasKey("reminder_hash"));

    // The hash matches in both passes, so the pending notification is left alone: nothing is sent
    // and nothing is cancelled.
    manager.DebugScheduleNotifications();
    manager.DebugScheduleNotifications();
    EXPECT_EQ(plugin().sent.size(), 1u);
    EXPECT_TRUE(plugin().cancelled.empty());
}

TEST(PushNotificationsManager, ChangedContentCancelsThePendingOneAndSendsANewOne) {
    struct Case {
        const char* name;
        void (*change)(Content&);
    };
    // Each row changes one input of the hash, so leaving the due time, the title or the text out
    // of it would fail the matching row.
    const Case cases[] = {
        {"due time", [](Content& c) { c.when += Engine::TicksPerHour; }},
        {"title", [](Content& c) { c.title = "Come back"; }},
        {"text", [](Content& c) { c.desc = "Water the beds"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesTests::DeviceFixture local{DevicePlatform::Android};
        MakeManager();
        auto content = std::make_shared<Content>();
        AddConfig("reminder", content);
        // Read before the next pass, which overwrites the stored id with that of the replacement.
        const int firstId = PlayerPrefs::GetInt("reminder");
        c.change(*content);
        PushNotificationsManager::instance()->DebugScheduleNotifications();
        Engine::ScriptedNotifications& notifications = *local.devices.notifications;
        ASSERT_EQ(notifications.sent.size(), 2u);
        EXPECT_THAT(notifications.cancelled, ElementsAre(firstId));
        EXPECT_NE(notifications.sent[1].id, firstId);
        EXPECT_EQ(PlayerPrefs::GetInt("reminder"), notifications.sent[1].id);
        // Two were sent and one was cancelled, so one is still waiting.
        EXPECT_EQ(notifications.Pending().size(), 1u);
    }
}

TEST_F(PushNotificationsTest, ANotificationThatStopsExistingIsCancelledAndStaysQuiet) {
    PushNotificationsManager& manager = MakeManager();
    auto content = std::make_shared<Content>();
    AddConfig("reminder", content);
    const int firstId = PlayerPrefs::GetInt("reminder");

    // When exists() turns false, the pass cancels the stored id and writes -1 over it, which tells
    // later passes that there is nothing to cancel. The hash entry stays as it was.
    content->exists = false;
    manager.DebugScheduleNotifications();
    EXPECT_THAT(plugin().cancelled, ElementsAre(firstId));
    EXPECT_EQ(PlayerPrefs::GetInt("reminder"), -1);
    manager.DebugScheduleNotifications();
    EXPECT_EQ(plugin().cancelled.size(), 1u);   // nothing left to cancel

    // Back with the same content: the stored hash still matches, so nothing is sent.
    content->exists = true;
    manager.DebugScheduleNotifications();
    EXPECT_EQ(plugin().sent.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("reminder"), -1);
}

TEST_F(PushNotificationsTest, GoingToTheBackgroundReplacesTheReminderAndComingBackSendsNothing) {
    MakeManager();
    std::vector<std::string> order;
    // The listener notes how many notifications had been sent when the event fired. That shows the
    // event comes before the sending of its pass, so a handler can still adjust the content.
    PushNotificationsManager::instance()->onScheduleNotifications.AddListener(
        [this, &order] { order.push_back("event after " + std::to_string(plugin().sent.size()) + " sent"); });
    // The due time is computed from the clock on each pass, so advancing the clock alone changes
    // the content hash.
    Engine::ManualClock& clock = fixture.engine.clock();
    // Due one day after now, as the game's reminder is.
    PushNotificationsManager::AddNotificationConfig(
        "after_game_time", [] { return true; }, [] { return std::string(); },
        [] { return std::string("We miss you! :("); },
        [&clock] { return clock.LocalNowTicks() + Engine::TicksPerDay; });
    ASSERT_EQ(plugin().sent.size(), 1u);

    Engine::Runtime& runtime = fixture.engine.runtime();
    // The game is already in the foreground, so this must not start a pass.
    runtime.SetBackground(false);
    EXPECT_EQ(plugin().sent.size(), 1u);

    // Trace: registration sends the first notification. After 60 s, going to the background finds
    // a due time 60 s later, cancels the first and sends the second; coming back does nothing.
    // Another 60 s and the second is replaced by the third, which leaves three sent, two cancelled
    // and one pending.
    clock.AdvanceSeconds(60.0);
    runtime.SetBackground(true);
    runtime.SetBackground(false);
    clock.AdvanceSeconds(60.0);
    runtime.SetBackground(true);
    ASSERT_EQ(plugin().sent.size(), 3u);
    EXPECT_THAT(plugin().cancelled, ElementsAre(plugin().sent[0].id, plugin().sent[1].id));
    ASSERT_EQ(plugin().Pending().size(), 1u);
    EXPECT_EQ(plugin().Pending()[0].id, plugin().sent[2].id);
    EXPECT_EQ(plugin().Pending()[0].notification.deliveryTicks, clock.LocalNowTicks() + Engine::TicksPerDay);
    // There is no entry for the registration, only for the two moves to the background: one
    // notification had been sent before the first and two before the second.
    EXPECT_THAT(order, ElementsAre("event after 1 sent", "event after 2 sent"));
}

TEST_F(PushNotificationsTest, WithoutNotificationsSupportMinusOneIsStoredAndTheSameContentIsNotTriedAgain) {
    plugin().supported = false;
    PushNotificationsManager& manager = MakeManager();
    // Capturing starts after the manager is made, so the list below holds just the line from
    // registration.
    TestSupport::LogCapture log;
    auto content = std::make_shared<Content>();
    AddConfig("reminder", content);
    EXPECT_THAT(log.Infos(), ElementsAre("Cant send notifications on this platform"));
    // The fallback of 7 tells a stored -1 from a missing entry.
    EXPECT_EQ(PlayerPrefs::GetInt("reminder", 7), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("reminder_hash"));
    // A direct Send() has no stored hash to compare, so it reports the failure with -1 each time.
    EXPECT_EQ(manager.Send("a", "b", 0), -1);

    // Emptied so that what follows belongs to the second pass alone; the stored hash matches, so
    // the plugin is not called at all.
    plugin().calls.clear();
    manager.DebugScheduleNotifications();
    EXPECT_TRUE(plugin().calls.empty());
}

TEST(PushNotificationsManager, TheSendLogLineAndWhenItIsWritten) {
    struct Case {
        const char* name;
        DevicePlatform platform;
        bool loggingInEditor;
        bool logged;
    };
    // On a device the line is logged even with loggingInEditor off; that flag matters in the
    // editor only.
    const Case cases[] = {{"device", DevicePlatform::Android, false, true},
                          {"editor, logging", DevicePlatform::Editor, true, true},
                          {"editor, quiet", DevicePlatform::Editor, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesTests::DeviceFixture local{c.platform};
        PushNotificationsManager& manager = MakeManager(true, c.loggingInEditor);
        EXPECT_EQ(manager.logging(), c.logged);
        TestSupport::LogCapture log;
        // 2024-01-02 13:05:09 local time.
        const std::int64_t when = Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay +
                                  13 * Engine::TicksPerHour + 5 * Engine::TicksPerMinute + 9 * Engine::TicksPerSecond;
        const int id = manager.Send("Hello", "Water me", when);
        // Send() returns the id the plugin gave, which is what a pass stores for a later cancel.
        EXPECT_EQ(id, local.devices.notifications->sent.at(0).id);
        if (c.logged) {
            // Only the time of day is printed: 13 h, 5 min and 9 s past midnight become 13:05:09,
            // and the date is left out.
            EXPECT_THAT(log.Infos(), ElementsAre("Sent notification title = Hello, desc=Water me, time=13:05:09"));
        } else {
            EXPECT_TRUE(log.Infos().empty());
        }
    }
}

TEST_F(PushNotificationsTest, EscapesInTheTextsBecomeCharactersAndABadOneSkipsOnlyItsNotification) {
    MakeManager();
    TestSupport::LogCapture log;
    auto bad = std::make_shared<Content>();
    // "0x" followed by no hex digits cannot be turned into a character, so this title makes its
    // config fail, while 0x1F34E below is a code point that takes four bytes in UTF-8.
    bad->title = "Fruit 0xZZ";
    auto good = std::make_shared<Content>();
    good->title = "Ripe 0x1F34E";
    AddConfig("bad", bad);
    AddConfig("good", good);
    ASSERT_EQ(plugin().sent.size(), 1u);
    EXPECT_EQ(plugin().sent[0].notification.title, "Ripe \xF0\x9F\x8D\x8E");
    // One error after two registrations: adding "good" schedules that config alone and does not
    // try "bad" a second time.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("notification 'bad' skipped")));
    // Nothing is stored for a skipped config, so the next pass tries it again and logs again.
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));

    // The whole background pass goes on past the bad config.
    good->when += Engine::TicksPerHour;
    log.Clear();
    fixture.engine.runtime().SetBackground(true);
    EXPECT_EQ(plugin().sent.size(), 2u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PushNotificationsTest, ACallbackThatThrowsDoesNotStopTheOtherConfigs) {
    PushNotificationsManager& manager = MakeManager();
    auto good = std::make_shared<Content>();
    AddConfig("good", good);
    // Off while the config is added, so that registration passes quietly with nothing to send; the
    // throw is saved for the later pass.
    bool fail = false;
    PushNotificationsManager::AddNotificationConfig(
        "throws",
        [&fail] {
            if (fail) throw std::runtime_error("no garden");
            return false;
        },
        [] { return std::string(); }, [] { return std::string(); }, [] { return std::int64_t{0}; });
    // Order matters: with the throwing config last, "good" would be sent even if the exception
    // ended the pass.
    std::swap(manager.configs[0], manager.configs[1]);   // the failing one first
    fail = true;
    good->when += Engine::TicksPerHour;
    TestSupport::LogCapture log;
    manager.DebugScheduleNotifications();
    EXPECT_EQ(plugin().sent.size(), 2u);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("no garden")));
}

TEST_F(PushNotificationsTest, RegisteringWithoutAManagerIsAnErrorAndSendsNothing) {
    TestSupport::LogCapture log;
    // With no manager the call logs an error and returns; the config is not kept for a manager
    // made later in this test, as there is none.
    AddConfig("reminder", std::make_shared<Content>());
    EXPECT_TRUE(plugin().sent.empty());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("no manager")));
}

TEST_F(PushNotificationsTest, PermissionIsGrantedAtOnce) {
    PushNotificationsManager& manager = MakeManager();
    EXPECT_EQ(manager.permission(), PushNotificationsManager::Permission::Granted);
    Engine::Task<bool> asked = manager.RequestPermission();
    // The task must be complete without a frame being stepped, and Result() is read only after
    // that has been established.
    ASSERT_TRUE(asked.IsCompletedSuccessfully());
    EXPECT_TRUE(asked.Result());
}

// The desktop plugin keeps what was scheduled in the data folder, and the stored entries keep the
// game from sending it again after a relaunch.
TEST(PushNotificationsDesktop, AScheduledNotificationIsInTheFileAfterARestart) {
    // EngineFixture is used here instead of DeviceFixture, so notifications go through the desktop
    // plugin and its file in the data folder.
    TestSupport::EngineFixture engine(ServicesTests::Options());
    // Called once per launch, since the manager and its callbacks live in memory and are lost on a
    // relaunch. The due time is fixed to the clock's start, so the content hash is the same both
    // times.
    const auto registerReminder = [] {
        MakeManager();
        PushNotificationsManager::AddNotificationConfig(
            "after_game_time", [] { return true; }, [] { return std::string(); },
            [] { return std::string("We miss you! :("); },
            [] { return Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay; });
    };
    registerReminder();
    const int id = PlayerPrefs::GetInt("after_game_time");
    // A positive id means the plugin accepted the notification; -1 would stand for a failed send.
    ASSERT_GT(id, 0);

    engine.Relaunch();
    // Read before a new manager registers anything, so the entry can only come from what was saved
    // before the relaunch.
    const std::vector<Engine::ScheduledNotification> pending = engine.runtime().notifications().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, id);
    EXPECT_EQ(pending[0].notification.body, "We miss you! :(");
    EXPECT_EQ(pending[0].notification.channelId, "main_notifications_channel");
    const std::optional<std::string> file = Engine::Files::ReadAll(engine.dataDir() / "Notifications.json");
    ASSERT_TRUE(file.has_value());
    EXPECT_THAT(*file, HasSubstr("We miss you! :("));
    EXPECT_THAT(*file, HasSubstr("\"dueLocal\": \"2024-01-02 00:00:00\""));

    // The stored hash matches the content, so registration sends nothing: one notification stays
    // pending and its id is unchanged.
    registerReminder();
    EXPECT_EQ(engine.runtime().notifications().Pending().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("after_game_time"), id);
}

// A killed game leaves only what it wrote to disk: the copy of its data folder taken while it runs
// is what the next start finds. The scheduled reminder's id must be there, or the restart cannot
// replace the reminder and a second one joins it.
TEST(PushNotificationsDesktop, AfterAKillTheRestartReplacesTheReminderInsteadOfAddingOne) {
    const auto registerReminder = [](std::int64_t due) {
        MakeManager();
        PushNotificationsManager::AddNotificationConfig(
            "after_game_time", [] { return true; }, [] { return std::string(); },
            [] { return std::string("We miss you! :("); }, [due] { return due; });
    };
    struct Case {
        const char* name;
        std::int64_t dueAfterRestart;
    };
    // The first row matches the stored hash, so the pending reminder stays. The second is 60 s
    // later, so its hash differs and the old reminder must be cancelled by its stored id before a
    // new one is sent.
    const Case cases[] = {
        {"the same due time", Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay},
        {"a later due time",
         Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay + 60 * Engine::TicksPerSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block because the copy has to outlive the first engine and
        // serve as the second one's data folder.
        TestSupport::TempDir killed;
        {
            TestSupport::EngineFixture engine(ServicesTests::Options());
            registerReminder(Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay);
            ASSERT_EQ(engine.runtime().notifications().Pending().size(), 1u);
            // Copied while the engine still runs, before the fixture's destructor: anything
            // written only at shutdown would be missing from the copy. The id, the hash and the
            // pending list must therefore be on disk by now.
            std::filesystem::copy(engine.dataDir(), killed.Path(), std::filesystem::copy_options::recursive);
        }
        TestSupport::EngineFixtureOptions options = ServicesTests::Options();
        // The restarted engine opens the copy and not the first engine's folder, which has gone
        // through an orderly end.
        options.dataDir = killed.Path();
        TestSupport::EngineFixture restarted(options);
        registerReminder(c.dueAfterRestart);
        const std::vector<Engine::ScheduledNotification> pending = restarted.runtime().notifications().Pending();
        // Two entries here would mean the stored id was lost: the restart would have sent its
        // reminder without cancelling the earlier one.
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].notification.deliveryTicks, c.dueAfterRestart);
        // The stored id must name the reminder that is really pending, or the next change could
        // not cancel it.
        EXPECT_EQ(PlayerPrefs::GetInt("after_game_time"), pending[0].id);
    }
}

}  // namespace
