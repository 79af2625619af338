/*
 * Shows message windows through the static Show call and checks the text, the reuse of one window
 * and the styling taken from the shared settings. Show yields no pointer here, so the tests reach
 * the window through the Windows registry that the loaded scene provides. The scene therefore has
 * to be loaded before the first Show. The templates come from the packaged assets, except in one
 * test that runs without them to check the error.
 */
#include "ui/MessageWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/Errors.h"
#include "tests/ui/PopupTestScene.h"
#include "tests/ui/WindowsTestSupport.h"
#include "ui/MessageWindowCustomization.h"
#include "ui/MessageWindowSettings.h"
#include "PomvaleBuildPaths.h"

namespace {

using HalvernTools::MessageWindow;
using HalvernTools::Windows;

// Points the standard options at the real assets folder, which is where the MessageWindow template
// is loaded from.
TestSupport::EngineFixtureOptions PackagedAssets() {
    TestSupport::EngineFixtureOptions options = WindowTests::Options();
    options.assetsDir = POMVALE_ASSETS_DIR;
    return options;
}

TEST(MessageWindow, ThePackagedWindowShowsTheTextAndItsOkButtonHidesIt) {
    TestSupport::EngineFixture engine(PackagedAssets());
    ASSERT_TRUE(engine.LoadScene(PopupTests::canvasScene));
    engine.StepFrame();
    MessageWindow::Show("Your garden grew!");
    MessageWindow* window = Windows::instance()->Get<MessageWindow>(nullptr, false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->shown());
    EXPECT_EQ(window->message->text, "Your garden grew!");
    // The click below is in screen pixels with y counted from the bottom: x = 1080 / 2 = 540 and y
    // = 1920 / 2 - 190 = 770.
    engine.StepFrame();
    // The OK button sits 190 units below the centre of the 1080 x 1920 canvas.
    engine.Click(540.0f, 770.0f);
    EXPECT_FALSE(window->shown());

    MessageWindow::Show("Again");
    // The same pointer and a registry of one entry show that the hidden window was reused and no
    // second copy was made.
    EXPECT_EQ(Windows::instance()->Get<MessageWindow>(nullptr, false), window);
    EXPECT_EQ(Windows::instance()->windows.size(), 1u);
    EXPECT_EQ(window->message->text, "Again");
    EXPECT_TRUE(window->shown());
}

TEST(MessageWindow, AGivenTemplateIsCopiedOnceAndReused) {
    TestSupport::EngineFixture engine(PackagedAssets());
    ASSERT_TRUE(engine.LoadScene(PopupTests::canvasScene));
    auto* packaged = Engine::Resources::Load<MessageWindow>("MessageWindow");
    ASSERT_NE(packaged, nullptr);
    MessageWindow::Show("One", packaged);
    MessageWindow::Show("Two", packaged);
    ASSERT_EQ(Windows::instance()->windows.size(), 1u);
    auto* window = Windows::instance()->windows[0].As<MessageWindow>().Get();
    ASSERT_NE(window, nullptr);
    // The registry has to hold a copy, since showing the template itself would write the text into
    // the loaded asset.
    EXPECT_NE(window, packaged);
    EXPECT_EQ(window->message->text, "Two");
}

TEST(MessageWindow, WithoutThePackagedTemplateItFailsClearly) {
    TestSupport::EngineFixture engine(WindowTests::Options());   // an empty assets folder
    ASSERT_TRUE(engine.LoadScene(PopupTests::canvasScene));
    EXPECT_THROW(MessageWindow::Show("Lost"), HalvernTools::ToolkitError);
}

TEST(MessageWindowCustomization, AppliesTheSettingsFontsAndPicturesWhereBothArePresent) {
    TestSupport::EngineFixture engine(PackagedAssets());
    ASSERT_TRUE(engine.LoadScene(PopupTests::canvasScene));
    // The settings object is shared, and it is filled in before the first Show so that the new
    // window finds the font and picture.
    auto& settings = HalvernTools::MessageWindowSettings::instance();
    auto& resources = engine.runtime().resources();
    // Adopt takes over the unique_ptr, so the resources own the font from here and the test keeps
    // just a reference. A cast to a reference throws std::bad_cast on a wrong type, where a
    // pointer cast would give null.
    auto& headerFont = dynamic_cast<Engine::Font&>(resources.Adopt(std::make_unique<Engine::Font>("Header")));
    auto& windowPic = dynamic_cast<Engine::Sprite&>(
        resources.Adopt(std::make_unique<Engine::Sprite>("Panel", Engine::Vector2{64.0f, 64.0f})));
    settings.headerFont = &headerFont;   // the other fonts and the button picture stay unset
    settings.windowPic = &windowPic;

    MessageWindow::Show("Styled");
    auto* window = Windows::instance()->Get<MessageWindow>(nullptr, false);
    ASSERT_NE(window, nullptr);
    auto* customization = window->GetComponent<HalvernTools::MessageWindowCustomization>();
    ASSERT_NE(customization, nullptr);
    EXPECT_EQ(customization->header->font.Get(), &headerFont);
    EXPECT_EQ(customization->message->font.Get(), nullptr);
    EXPECT_EQ(customization->window->sprite.Get(), &windowPic);
    EXPECT_EQ(customization->button->sprite.Get(), nullptr);

    // Covers both ways a pair can be incomplete: a real font with no target, then a real target
    // with no picture. Neither call may fail.
    HalvernTools::WindowCustomization::SetFont(nullptr, &headerFont);
    HalvernTools::WindowCustomization::SetPic(customization->button.Get(), nullptr);
    EXPECT_EQ(customization->button->sprite.Get(), nullptr);
}

}  // namespace
