/*
 * Drives the settings window as a player would meet it. A canvas scene is loaded from the packaged
 * assets, SettingsWindow::Show or a button opens the window through the Windows registry, and taps
 * at fixed screen positions work the rows. Results are read where the rows keep them, in the
 * target frame rate and PlayerPrefs, and from the look each switch shows. The last test has its
 * own fixture without the packaged assets, to reach the path where no window can be built.
 */
#include "services/settings/SettingsWindow.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/settings/OpenSettings.h"
#include "services/settings/SettingsCustomization.h"
#include "services/settings/SettingsModuleSettings.h"
#include "services/settings/SettingsToggleViews.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/ui/PopupTestScene.h"
#include "ui/Windows.h"
#include "PomvaleBuildPaths.h"

namespace {

using Engine::DevicePlatform;
using Engine::GameObject;
using HalvernTools::SettingsModuleSettings;
using HalvernTools::SettingsWindow;
using HalvernTools::Windows;

// The packaged window's switches, in screen pixels (1080 x 1920, canvas scale 1): row i's switch
// is at (790, 1360 - 150 i); the close button at (540, 400).
constexpr float switchX = 790.0f;
// Screen y grows upwards here, so later rows have smaller values: RowY(0) is 1360 and RowY(4) is
// 1360 - 600 = 760.
constexpr float RowY(int row) { return 1360.0f - 150.0f * static_cast<float>(row); }

// Loads the scene first, because the window needs a canvas to live on. A failed ASSERT in SetUp
// keeps the test body from running, so the tests can rely on the scene.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.engine.LoadScene(PopupTests::canvasScene));
        fixture.engine.StepFrame();
    }
    // Android counts as a phone with vibration, which lets the vibration row start on. Another
    // platform could turn the first expectations of the tap test round.
    ServicesTests::DeviceFixture fixture{DevicePlatform::Android, POMVALE_ASSETS_DIR};
};

TEST_F(SettingsWindowTest, OpeningTwiceCreatesTheWindowOnce) {
    SettingsWindow* first = SettingsWindow::Show();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->shown());
    // Hiding the window in between makes the second Show prove two things: it finds the existing
    // window, and it makes it visible again.
    first->SetShown(false);
    SettingsWindow* second = SettingsWindow::Show();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->shown());
    EXPECT_EQ(Windows::instance()->windows.size(), 1u);
    EXPECT_EQ(Engine::Runtime::Current().FindObjectsOfType<SettingsWindow>(true).size(), 1u);
}

TEST_F(SettingsWindowTest, TheOpenButtonShowsTheWindow) {
    GameObject& object = GameObject::Create("Open");
    // The object stays inactive until OpenSettings has its button, so the component is enabled
    // with the button already in place.
    object.SetActive(false);
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<HalvernTools::OpenSettings>().button = &button;
    object.SetActive(true);
    button.onClick.Invoke();
    // Looked up with Get, not Show, since Show would open the window itself and hide a button that
    // did nothing.
    SettingsWindow* window = Windows::instance()->Get<SettingsWindow>(nullptr, false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->shown());
}

TEST_F(SettingsWindowTest, ThePlayerSwitchesTheRowsWithTaps) {
    // Set before the window opens, because the frame rate row takes its first look from the
    // current rate.
    Engine::Application::SetTargetFrameRate(60);
    ASSERT_NE(SettingsWindow::Show(), nullptr);
    fixture.engine.StepFrame();
    // Whether the row's switch shows its on look (and not its off look).
    const auto rowLooksOn = [](const char* row) {
        GameObject* object = GameObject::Find(row);
        auto* toggle = object != nullptr ? object->GetComponent<HalvernTools::ToggleView>() : nullptr;
        // Throws because gtest's ASSERT macros return without a value and cannot be used in a
        // lambda that returns bool.
        if (toggle == nullptr) throw std::runtime_error(std::string("no row ") + row);
        return toggle->onParent->activeSelf() && !toggle->offParent->activeSelf();
    };
    EXPECT_TRUE(rowLooksOn("VibrationRow"));
    EXPECT_TRUE(rowLooksOn("60 FPSRow"));
    EXPECT_FALSE(rowLooksOn("SoundRow"));

    fixture.engine.Click(switchX, RowY(0));
    // The fallback 7 is neither 0 nor 1, so a key that was not written cannot pass for a stored
    // choice.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("VibroOn", 7), 0);
    EXPECT_FALSE(rowLooksOn("VibrationRow"));
    fixture.engine.Click(switchX, RowY(1));
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
    EXPECT_FALSE(rowLooksOn("60 FPSRow"));
    fixture.engine.Click(switchX, RowY(1));
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    // Sound, music and audio, at y 1060, 910 and 760; a tap leaves them off.
    for (int row = 2; row < 5; ++row) fixture.engine.Click(switchX, RowY(row));
    EXPECT_FALSE(rowLooksOn("SoundRow"));
    EXPECT_FALSE(rowLooksOn("MusicRow"));
    EXPECT_FALSE(rowLooksOn("AudioRow"));

    fixture.engine.Click(540.0f, 400.0f);
    // Closing hides the window but keeps it registered, so Get still finds it.
    EXPECT_FALSE(Windows::instance()->Get<SettingsWindow>(nullptr, false)->shown());
}

TEST_F(SettingsWindowTest, TheCustomisationAppliesTheModulesFontsAndPictures) {
    SettingsModuleSettings& settings = SettingsModuleSettings::instance();
    auto& resources = Engine::Runtime::Current().resources();
    // The resource service takes over the unique_ptr; the settings and the checks below hold plain
    // pointers to the same object.
    auto* header = dynamic_cast<Engine::Font*>(&resources.Adopt(std::make_unique<Engine::Font>("HeaderFont")));
    auto* caption = dynamic_cast<Engine::Font*>(&resources.Adopt(std::make_unique<Engine::Font>("CaptionFont")));
    auto* on = dynamic_cast<Engine::Sprite*>(
        &resources.Adopt(std::make_unique<Engine::Sprite>("OnPic", Engine::Vector2{10.0f, 10.0f})));
    settings.headerFont = header;
    settings.captionFont = caption;
    settings.onPic = on;
    // The settings must be filled before this call. No frame is stepped afterwards, so the fonts
    // and pictures have to be applied by the time Show returns.
    SettingsWindow* window = SettingsWindow::Show();
    ASSERT_NE(window, nullptr);
    auto* customization = window->GetComponent<HalvernTools::SettingsCustomization>();
    ASSERT_NE(customization, nullptr);
    EXPECT_EQ(customization->header->font, header);
    // Checked first because the loop over the captions would pass on an empty list.
    ASSERT_EQ(customization->captions.size(), 5u);
    for (const auto& label : customization->captions) EXPECT_EQ(label->font, caption);
    for (const auto& image : customization->ons) EXPECT_EQ(image->sprite, on);
    // Pictures the settings lack leave the template's as they were.
    for (const auto& image : customization->offs) EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(customization->info->font, nullptr);
}

TEST(SettingsWindow, WithoutATemplateNothingIsShownAndTheLogSaysWhy) {
    ServicesTests::DeviceFixture fixture;
    ASSERT_TRUE(fixture.engine.LoadScene(PopupTests::canvasScene));
    TestSupport::LogCapture log;
    // The missing template is reported by a null result and exactly one error line, so callers of
    // Show have to allow for null.
    EXPECT_EQ(SettingsWindow::Show(), nullptr);
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("no settings window")));
}

}  // namespace
