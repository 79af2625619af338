/*
 * Drives a runtime whose device services are replaced by scripted ones, and checks what engine
 * code then sees. The set is installed through the fixture's configureRuntime hook, so it has to
 * exist before the engine is built. After that, a test either switches the platform on the running
 * runtime or reads back the calls the notifications recorded.
 */
#include "engine/runtime/ScriptedDevices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using Engine::DevicePlatform;
using ::testing::ElementsAre;

TEST(ScriptedDevices, PlayThePlatformsAndTheirVibrationHardware) {
    struct Case {
        DevicePlatform platform;
        Engine::RuntimePlatform runtimePlatform;
        bool editor;
        bool vibrator;
        bool haptics;
    };
    const Case cases[] = {
        {DevicePlatform::Editor, Engine::RuntimePlatform::EditorLinux, true, false, false},
        {DevicePlatform::Android, Engine::RuntimePlatform::Android, false, true, false},
        {DevicePlatform::IPhone, Engine::RuntimePlatform::IPhonePlayer, false, false, true},
        {DevicePlatform::Other, Engine::RuntimePlatform::LinuxPlayer, false, false, false},
    };
    // Declared before the engine because the hook holds a reference to it, so the set must outlive
    // the fixture.
    Engine::ScriptedDevices devices;
    TestSupport::EngineFixtureOptions options;
    options.configureRuntime = [&devices](Engine::RuntimeOptions& runtimeOptions) {
        devices.InstallInto(runtimeOptions);
    };
    TestSupport::EngineFixture engine(std::move(options));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // One runtime plays the platforms in turn, so each pass also shows that nothing of the
        // previous platform lingers: Android's vibrator has to be gone once IPhone is played.
        devices.PlayPlatform(engine.runtime(), c.platform);
        EXPECT_EQ(Engine::Application::platform(), c.runtimePlatform);
        EXPECT_EQ(Engine::Application::isEditor(), c.editor);
        EXPECT_EQ(engine.runtime().vibration().HasVibrator(), c.vibrator);
        EXPECT_EQ(engine.runtime().vibration().IsHapticsSupported(), c.haptics);
        EXPECT_EQ(engine.runtime().vibration().supportsVibration(), c.vibrator || c.haptics);
    }
}

TEST(ScriptedDevices, RecordEveryNotificationCallAndAFreshSetComesWithARelaunch) {
    Engine::ScriptedDevices devices;
    TestSupport::EngineFixtureOptions options;
    options.configureRuntime = [&devices](Engine::RuntimeOptions& runtimeOptions) {
        devices.InstallInto(runtimeOptions);
    };
    TestSupport::EngineFixture engine(std::move(options));
    Engine::INotifications& plugin = engine.runtime().notifications();
    plugin.Initialize({{"c", "C", "d"}});
    auto notification = plugin.CreateNotification();
    ASSERT_TRUE(notification.has_value());
    EXPECT_EQ(notification->channelId, "c");
    const int id = plugin.Schedule(*notification);
    plugin.Cancel(id);
    // The number in the log is the id Schedule handed out, 1 for the first notification, and
    // Cancel repeats it.
    EXPECT_THAT(devices.notifications->calls, ElementsAre("Initialize", "Create", "Schedule 1", "Cancel 1"));
    EXPECT_TRUE(plugin.Pending().empty());
    devices.notifications->supported = false;
    EXPECT_FALSE(plugin.CreateNotification().has_value());

    engine.Relaunch();
    // Both sides are fetched anew, since the reference taken before the relaunch belongs to the
    // earlier runtime.
    EXPECT_EQ(&engine.runtime().notifications(), devices.notifications);
    EXPECT_TRUE(devices.notifications->calls.empty());
}

TEST(ScriptedDevices, PlayingAPlatformNeedsTheSetInstalled) {
    TestSupport::EngineFixture engine;
    Engine::ScriptedDevices devices;
    // This engine was built without the hook, so the set is unknown to its runtime and the switch
    // throws.
    EXPECT_THROW(devices.PlayPlatform(engine.runtime(), DevicePlatform::Android), Engine::EngineError);
}

}  // namespace
