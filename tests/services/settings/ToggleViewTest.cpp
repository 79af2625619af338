/*
 * Tests the settings rows one at a time, without the window around them. Row builds an object with
 * a button, two looks and the toggle under test, and records what the toggle raises. A press goes
 * from the button to the toggle, on to whatever owns the value, and the value read back from there
 * decides both the look and the raised event. That is why a row whose owner does not follow the
 * request can be pressed and still show and raise off.
 */
#include "services/settings/ToggleView.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "services/settings/SettingsToggleViews.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Engine::Application;
using Engine::DevicePlatform;
using Engine::GameObject;
using Engine::PlayerPrefs;
using ::testing::ElementsAre;

// A row with a button and its on and off looks; every raised value is recorded.
template <class T>
struct Row {
    // Wires everything while the object is inactive and activates it last, so enabling finds the
    // button and both looks and can set the first look. The listener captures this, so a Row must
    // stay where it was built.
    Row() : object(GameObject::Create("Row")) {
        object.SetActive(false);
        button = &object.AddComponent<Engine::Button>();
        onLook = &GameObject::Create("On", &object.transform());
        offLook = &GameObject::Create("Off", &object.transform());
        toggle = &object.AddComponent<T>();
        toggle->button = button;
        toggle->onParent = onLook;
        toggle->offParent = offLook;
        toggle->onValueChanged.AddListener([this](bool value) { raised.push_back(value); });
        object.SetActive(true);
    }
    void Press() { button->onClick.Invoke(); }
    // Both looks are checked, so a row with both active, or neither, counts as neither on nor off.
    [[nodiscard]] bool showsOn() const { return onLook->activeSelf() && !offLook->activeSelf(); }
    [[nodiscard]] bool showsOff() const { return !onLook->activeSelf() && offLook->activeSelf(); }

    GameObject& object;
    Engine::Button* button = nullptr;
    GameObject* onLook = nullptr;
    GameObject* offLook = nullptr;
    T* toggle = nullptr;
    std::vector<bool> raised;
};

// These rows have no on state to reach: each press raises one event, and it carries false.
TEST(ToggleView, TheSoundMusicAndAudioRowsStayOff) {
    ServicesTests::DeviceFixture fixture;
    Row<HalvernTools::SoundSettingsView> sound;
    Row<HalvernTools::MusicSettingsView> music;
    Row<HalvernTools::AudioSettingsView> audio;
    sound.Press();
    music.Press();
    audio.Press();
    EXPECT_TRUE(sound.showsOff());
    EXPECT_TRUE(music.showsOff());
    EXPECT_TRUE(audio.showsOff());
    EXPECT_THAT(sound.raised, ElementsAre(false));
    EXPECT_THAT(music.raised, ElementsAre(false));
    EXPECT_THAT(audio.raised, ElementsAre(false));
}

TEST(ToggleView, TheFrameRateRowSwitchesBetweenSixtyAndThirty) {
    struct Case {
        int startRate;
        bool readsOn;
        int rateAfterPress;
        bool raised;
    };
    // Only exactly 60 reads as on. From 45 or -1 the row reads off, so a press asks for on and
    // sets 60; from 60 it asks for off and sets 30.
    const Case cases[] = {{30, false, 60, true}, {60, true, 30, false}, {45, false, 60, true}, {-1, false, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.startRate << " fps");
        ServicesTests::DeviceFixture fixture;
        // Has to come before the Row is built, since its constructor enables the toggle and that
        // reads the rate.
        Application::SetTargetFrameRate(c.startRate);
        Row<HalvernTools::HighFPSSettingsView> row;
        EXPECT_EQ(row.showsOn(), c.readsOn);
        EXPECT_EQ(row.showsOff(), !c.readsOn);
        row.Press();
        EXPECT_EQ(Application::targetFrameRate(), c.rateAfterPress);
        EXPECT_THAT(row.raised, ElementsAre(c.raised));
        // The raised value and the look after the press must agree, so one column of the table
        // serves for both.
        EXPECT_EQ(row.showsOn(), c.raised);
    }
}

TEST(ToggleView, TheVibrationRowStoresThePlayersChoice) {
    {
        SCOPED_TRACE("a phone with vibration");
        ServicesTests::DeviceFixture fixture{DevicePlatform::Android};
        Row<HalvernTools::HapticSettingsView> row;
        EXPECT_TRUE(row.showsOn());   // a missing choice means on
        row.Press();
        EXPECT_EQ(PlayerPrefs::GetInt("VibroOn", 7), 0);
        EXPECT_TRUE(row.showsOff());
        row.Press();
        EXPECT_EQ(PlayerPrefs::GetInt("VibroOn", 7), 1);
        EXPECT_TRUE(row.showsOn());
        EXPECT_THAT(row.raised, ElementsAre(false, true));
    }
    {
        SCOPED_TRACE("a device without vibration");
        ServicesTests::DeviceFixture fixture{DevicePlatform::Other};
        Row<HalvernTools::HapticSettingsView> row;
        EXPECT_TRUE(row.showsOff());
        row.Press();
        // The row reads off, so the press asks for on and 1 is stored. Without vibration the value
        // read back is still false, and so are the look and the event.
        EXPECT_EQ(PlayerPrefs::GetInt("VibroOn", 7), 1);
        EXPECT_TRUE(row.showsOff());
        EXPECT_THAT(row.raised, ElementsAre(false));
    }
}

TEST(ToggleView, EnablingRefreshesTheLookFromTheOwnersValue) {
    ServicesTests::DeviceFixture fixture;
    Application::SetTargetFrameRate(60);
    Row<HalvernTools::HighFPSSettingsView> row;
    EXPECT_TRUE(row.showsOn());
    row.object.SetActive(false);
    // Changed behind the row's back while it is inactive; only enabling it again can bring the
    // look up to date.
    Application::SetTargetFrameRate(30);
    row.object.SetActive(true);
    EXPECT_TRUE(row.showsOff());
    // Refreshing the look is not a change by the player, so it raises nothing.
    EXPECT_TRUE(row.raised.empty());
}

TEST(ToggleView, ARowWithoutButtonOrLooksStillToggles) {
    ServicesTests::DeviceFixture fixture;
    Application::SetTargetFrameRate(30);
    auto& toggle = GameObject::Create("Bare").AddComponent<HalvernTools::HighFPSSettingsView>();
    std::vector<bool> raised;
    toggle.onValueChanged.AddListener([&raised](bool value) { raised.push_back(value); });
    // Called directly as there is no button to click. With no looks set either, the press must
    // still move the rate from 30 to 60 and raise true.
    toggle.OnTogglePressed();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_THAT(raised, ElementsAre(true));
}

}  // namespace
