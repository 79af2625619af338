/*
 * Checks when the game vibrates and with what strength. Haptic joins three inputs: whether the
 * platform can vibrate, the player's choice stored under "VibroOn", and the HapticSettings asset.
 * The scripted vibration device records the calls that get through, so a test can tell an Android
 * duration from an iPhone impact, or see that nothing was sent. The last test swaps the scripted
 * device for the desktop's own backend.
 */
#include "services/share/Haptic.h"

#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Engine::DevicePlatform;
using Engine::PlayerPrefs;
using Engine::ScriptedVibration;
using HalvernTools::Haptic;
using HalvernTools::HapticSettings;
using HalvernTools::HapticType;
using ::testing::ElementsAre;

// Gives the trace of a failed case a readable platform. The switch has no default, so compilers
// that check enum switches can point out a new platform; the return after it covers values outside
// the enum.
const char* PlatformName(DevicePlatform platform) {
    switch (platform) {
        case DevicePlatform::Editor: return "editor";
        case DevicePlatform::Android: return "Android";
        case DevicePlatform::IPhone: return "iPhone";
        case DevicePlatform::Other: return "other";
    }
    return "?";
}

TEST(Haptic, AvailabilityAndTheSwitchOverPlatformsAndTheStoredChoice) {
    // The switch is on when vibration is available and the stored choice is not 0. A missing
    // choice counts as on: Android with nothing stored gives on, Android with 0 gives off, and
    // Other stays off even with 1 stored.
    struct Case {
        DevicePlatform platform;
        std::optional<int> stored;   // "VibroOn"; none: missing
        bool available;
        bool on;
        ScriptedVibration::Call::Kind vibrates;   // what a Medium request does when on
    };
    using Kind = ScriptedVibration::Call::Kind;
    // The last column is compared only for phones that are switched on; in the other rows it is a
    // filler.
    const Case cases[] = {
        {DevicePlatform::Editor, std::nullopt, true, true, Kind::Vibrate},
        {DevicePlatform::Editor, 1, true, true, Kind::Vibrate},
        {DevicePlatform::Editor, 0, true, false, Kind::Vibrate},
        {DevicePlatform::Android, std::nullopt, true, true, Kind::Vibrate},
        {DevicePlatform::Android, 1, true, true, Kind::Vibrate},
        {DevicePlatform::Android, 0, true, false, Kind::Vibrate},
        {DevicePlatform::IPhone, std::nullopt, true, true, Kind::Impact},
        {DevicePlatform::IPhone, 1, true, true, Kind::Impact},
        {DevicePlatform::IPhone, 0, true, false, Kind::Impact},
        {DevicePlatform::Other, std::nullopt, false, false, Kind::Vibrate},
        {DevicePlatform::Other, 1, false, false, Kind::Vibrate},
        {DevicePlatform::Other, 0, false, false, Kind::Vibrate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << PlatformName(c.platform) << ", VibroOn "
                                        << (c.stored ? std::to_string(*c.stored) : std::string("missing")));
        // A new fixture for each case keeps the stored choice and the recorded calls of one case
        // out of the next.
        ServicesTests::DeviceFixture fixture{c.platform};
        if (c.stored) PlayerPrefs::SetInt("VibroOn", *c.stored);
        EXPECT_EQ(Haptic::available(), c.available);
        EXPECT_EQ(Haptic::on(), c.on);

        Haptic::Vibrate(HapticType::Medium);
        const auto& calls = fixture.devices.vibration->calls;
        // The editor never vibrates: it is neither of the two phones.
        const bool phone = c.platform == DevicePlatform::Android || c.platform == DevicePlatform::IPhone;
        // Two separate reasons for silence: the switch is off, or the platform is no phone. In the
        // editor the switch can read on and still no call is made.
        if (!c.on || !phone) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, c.vibrates);
        // Android calls carry a duration and amplitude, iPhone calls an impact style, so just the
        // fields of the expected kind are compared.
        if (c.vibrates == Kind::Vibrate) {
            EXPECT_EQ(calls[0].milliseconds, 50);
            EXPECT_EQ(calls[0].amplitude, -1);
            // A request does not ask for a running vibration to be cancelled.
            EXPECT_FALSE(calls[0].cancel);
        } else {
            EXPECT_EQ(calls[0].style, Engine::ImpactStyle::Medium);
        }
    }
}

TEST(Haptic, EachTypeHasItsAndroidDurationAndItsImpactStyle) {
    struct Case {
        HapticType type;
        std::int64_t milliseconds;
        Engine::ImpactStyle style;
    };
    const Case cases[] = {{HapticType::Light, 40, Engine::ImpactStyle::Light},
                          {HapticType::Medium, 50, Engine::ImpactStyle::Medium},
                          {HapticType::Heavy, 60, Engine::ImpactStyle::Heavy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(HalvernTools::HapticTypeName(c.type));
        ServicesTests::DeviceFixture fixture{DevicePlatform::Android};
        Haptic::Vibrate(c.type);
        // Changes the platform within the same fixture, so the recorded calls pile up: index 0 is
        // the Android call and index 1 the iPhone one.
        fixture.Play(DevicePlatform::IPhone);
        Haptic::Vibrate(c.type);
        const auto& calls = fixture.devices.vibration->calls;
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].milliseconds, c.milliseconds);
        EXPECT_EQ(calls[1].style, c.style);
        EXPECT_EQ(Haptic::GetAndroidMS(c.type), c.milliseconds);
        EXPECT_FALSE(Haptic::SpecialCaseForOldIPhone(c.type));
    }
}

TEST(Haptic, TheDefaultVibrationUsesTheSettingsType) {
    ServicesTests::DeviceFixture fixture{DevicePlatform::Android};
    Haptic::Vibrate();
    // The type is looked up at the time of the call. The first call used Medium for 50 ms; after
    // this change the next one uses Heavy for 60 ms.
    HapticSettings::instance().defaultType = HapticType::Heavy;
    Haptic::Vibrate();
    const auto& calls = fixture.devices.vibration->calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].milliseconds, 50);
    EXPECT_EQ(calls[1].milliseconds, 60);
}

TEST(Haptic, InTheEditorWithoutVibrationTheSwitchReadsOffButIsStillStored) {
    ServicesTests::DeviceFixture fixture{DevicePlatform::Editor};
    HapticSettings::instance().availableInEditor = false;
    // A stored 1 shows that availability outranks the choice: on() is false all the same.
    PlayerPrefs::SetInt("VibroOn", 1);
    EXPECT_FALSE(Haptic::available());
    EXPECT_FALSE(Haptic::on());
    // SetOn writes the choice even though on() reads false before and after, so the player's wish
    // is kept apart from what the device can do.
    Haptic::SetOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt("VibroOn", 7), 0);
    Haptic::SetOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt("VibroOn", 7), 1);
    EXPECT_FALSE(Haptic::on());
}

TEST(Haptic, TheLogLineIsWrittenEvenWhenVibrationIsSwitchedOff) {
    ServicesTests::DeviceFixture fixture{DevicePlatform::Android};
    HapticSettings::instance().log = true;
    Haptic::SetOn(false);
    TestSupport::LogCapture log;
    // The line has to be written before the switch is checked, or this call would leave no trace.
    // The first flag in the text follows the switch; the second stays True in both calls.
    Haptic::Vibrate(HapticType::Heavy);
    EXPECT_THAT(log.Infos(), ElementsAre("Haptic.Vibrate(Heavy) called (enabled=False). Is haptic enabled: True"));
    EXPECT_TRUE(fixture.devices.vibration->calls.empty());

    Haptic::SetOn(true);
    // The capture is emptied so that the exact match below sees only the next call's line.
    log.Clear();
    Haptic::Vibrate(HapticType::Light);
    EXPECT_THAT(log.Infos(), ElementsAre("Haptic.Vibrate(Light) called (enabled=True). Is haptic enabled: True"));
    // One call in total, which also confirms that the Heavy request above did not reach the
    // device.
    EXPECT_EQ(fixture.devices.vibration->calls.size(), 1u);

    HapticSettings::instance().log = false;
    log.Clear();
    Haptic::Vibrate(HapticType::Light);
    EXPECT_TRUE(log.Infos().empty());
}

TEST(Haptic, TheDesktopHasNoVibrationAndSaysSoOnce) {
    // Uses the bare engine fixture in place of DeviceFixture, so the runtime's own vibration
    // backend answers.
    TestSupport::EngineFixture engine(ServicesTests::Options());
    EXPECT_FALSE(Haptic::available());
    Engine::IVibration& vibration = engine.runtime().vibration();
    EXPECT_FALSE(vibration.HasVibrator());
    EXPECT_FALSE(vibration.IsHapticsSupported());
    EXPECT_FALSE(vibration.supportsVibration());
    TestSupport::LogCapture log;
    vibration.Vibrate(50, -1, false);
    vibration.ImpactOccurred(Engine::ImpactStyle::Heavy);
    // Two different requests give a single warning, so a game that vibrates often does not flood
    // the log.
    EXPECT_THAT(log.Warnings(), ElementsAre("Vibration: not available on this backend"));
}

}  // namespace
