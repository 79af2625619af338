/*
 * Checks that scheduled notifications live in a JSON file: what one DesktopNotifications object
 * schedules or cancels, a second one opened on the same path must see. Each test works in a
 * temporary folder of its own, so ids and files do not carry over between tests. The failure tests
 * feed in malformed files, a write that breaks off and text that is not UTF-8, and check the
 * pending list together with the file or the log.
 */
#include "engine/platform/devices/DesktopNotifications.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Engine::DesktopNotifications;
using Engine::LocalNotification;
using ::testing::HasSubstr;

// The notification comes from the service rather than from a bare struct, so it already carries a
// channel id; the restart test expects "main" although nothing here sets it.
LocalNotification Make(DesktopNotifications& notifications, const std::string& title, std::int64_t due) {
    LocalNotification notification = notifications.CreateNotification().value();
    notification.title = title;
    notification.body = "Body of " + title;
    notification.deliveryTicks = due;
    return notification;
}

TEST(DesktopNotifications, KeepsScheduledNotificationsInTheFileAcrossRestarts) {
    TestSupport::TempDir dir;
    const auto file = dir / "Notifications.json";
    int first = 0;
    int second = 0;
    {
        // The inner scope destroys this object before the second one opens the file, so what is
        // read back can only have come from disk.
        DesktopNotifications notifications(file);
        notifications.Initialize({{"main", "Main", "Events"}});
        first = notifications.Schedule(Make(notifications, "one", Engine::ManualClock::defaultStartTicks));
        second = notifications.Schedule(
            Make(notifications, "two", Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay));
        EXPECT_GT(first, 0);
        EXPECT_NE(first, second);
        notifications.Cancel(first);
        notifications.Cancel(12345);   // unknown: ignored
    }
    DesktopNotifications reloaded(file);
    const auto pending = reloaded.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, second);
    EXPECT_EQ(pending[0].notification.channelId, "main");
    EXPECT_EQ(pending[0].notification.title, "two");
    EXPECT_EQ(pending[0].notification.body, "Body of two");
    EXPECT_EQ(pending[0].notification.deliveryTicks, Engine::ManualClock::defaultStartTicks + Engine::TicksPerDay);
    // A restart never hands out an id that was already used.
    const int third = reloaded.Schedule(Make(reloaded, "three", 0));
    EXPECT_GT(third, second);
    EXPECT_EQ(reloaded.CreateNotification()->channelId, "main");

    const std::string text = Engine::Files::ReadAll(file).value();
    // One day after the manual clock's default start, written as readable local time beside the
    // ticks.
    EXPECT_THAT(text, HasSubstr("\"dueLocal\": \"2024-01-02 00:00:00\""));
    EXPECT_THAT(text, testing::Not(HasSubstr("\"one\"")));
}

TEST(DesktopNotifications, AMalformedFileIsSetAsideAndTheListStartsEmpty) {
    // The faults run from no JSON at all and a wrong root type to single bad values: a nextId of
    // 0, a numeric channel id, a due of -5.
    const char* texts[] = {
        "not json",
        "[]",
        R"({"nextId": 1, "channels": [], "scheduled": [{"id": "x"}]})",
        R"({"nextId": 0, "channels": [], "scheduled": []})",
        R"({"nextId": 2, "channels": [{"id": 1}], "scheduled": []})",
        R"({"nextId": 2, "channels": [], "scheduled": [{"id": 1, "channel": "c", "title": "t", "text": "x", "due": -5}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TestSupport::TempDir dir;
        dir.WriteFile("Notifications.json", text);
        // Starts before the object is built, so an error logged while loading is captured too.
        TestSupport::LogCapture log;
        DesktopNotifications notifications(dir / "Notifications.json");
        EXPECT_TRUE(notifications.Pending().empty());
        EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr("not a valid notifications file")));
        EXPECT_EQ(dir.ReadFile("Notifications.json.broken"), text);
        // Numbering starts over as well: the id is 1 even for the texts whose nextId is 2.
        EXPECT_EQ(notifications.Schedule(Make(notifications, "fresh", 0)), 1);
    }
}

TEST(DesktopNotifications, AFailedWriteSchedulesNothingAndSaysSo) {
    TestSupport::TempDir dir;
    DesktopNotifications notifications(dir / "Notifications.json");
    const int kept = notifications.Schedule(Make(notifications, "kept", 0));
    // The limit is set through a static call and outlives this object, so it must be reset to -1
    // below. The checks in between are EXPECT, which lets a failing one still reach the reset.
    Engine::Files::SetFailAfterBytesForTests(10);
    TestSupport::LogCapture log;
    EXPECT_EQ(notifications.Schedule(Make(notifications, "lost", 0)), -1);
    notifications.Cancel(kept);
    Engine::Files::SetFailAfterBytesForTests(-1);
    // One error for the refused Schedule and one for the Cancel that could not be written.
    EXPECT_EQ(log.Errors().size(), 2u);
    // Memory and file agree: the cancel did not happen and the lost one is not pending.
    ASSERT_EQ(notifications.Pending().size(), 1u);
    EXPECT_EQ(notifications.Pending()[0].id, kept);
    EXPECT_EQ(DesktopNotifications(dir / "Notifications.json").Pending().size(), 1u);
}

TEST(DesktopNotifications, TextsThatAreNotUtf8StillReachTheFile) {
    TestSupport::TempDir dir;
    DesktopNotifications notifications(dir / "Notifications.json");
    // The space after \xFF ends the hex escape; without it the b of "byte" would be read as
    // another digit.
    EXPECT_GT(notifications.Schedule(Make(notifications, std::string("bad \xFF byte"), 0)), 0);
    DesktopNotifications reloaded(dir / "Notifications.json");
    ASSERT_EQ(reloaded.Pending().size(), 1u);
    // Only the part before the bad byte is compared, which leaves open how that byte is stored.
    EXPECT_THAT(reloaded.Pending()[0].notification.title, HasSubstr("bad "));
}

}  // namespace
