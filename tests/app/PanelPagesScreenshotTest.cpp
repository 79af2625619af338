// The developer panel in the running game, as a developer meets it: the boot scene hands over to the
// garden, three taps in the top-left corner open the panel, its tab buttons show the Config and the
// Logs pages, and both are drawn (offscreen, on the real renderer).

#include <algorithm>
#include <cstdio>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "debug/ConfigDebugView.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelParamEditor.h"
#include "debug/FrameworkDebugViews.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/PanelInGame.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using RenderTests::Picture;
using RenderTests::RenderFixture;

// The boot scene hands over to the garden, and three taps in the top-left corner open the panel.
void OpenPanelInTheGarden(RenderFixture& render) {
    Engine::SceneService& scenes = render.engine().runtime().scenes();
    ASSERT_TRUE(scenes.LoadSceneNow(0)) << "the boot scene";
    for (int frame = 0; frame < 10 && scenes.activeScene().name != "Garden"; ++frame) render.Frame();
    render.Frame();
    ASSERT_NE(HalvernTools::DebugTools::DebugPanel::instance(), nullptr);
    for (int i = 0; i < 3; ++i) render.Tap({20.0f, static_cast<float>(render.height()) - 20.0f});
}

TEST(PanelPagesScreenshot, CornerGestureOpensThePanelInTheGameAndItsPagesAreDrawn) {
    TestSupport::LogCapture log;
    RenderFixture render(AppTests::GameSceneOptions());
    Engine::SceneService& scenes = render.engine().runtime().scenes();
    ASSERT_TRUE(scenes.LoadSceneNow(0)) << "the boot scene";
    for (int frame = 0; frame < 10 && scenes.activeScene().name != "Garden"; ++frame) render.Frame();
    ASSERT_EQ(scenes.activeScene().name, "Garden") << "the boot scene hands over to the game";
    render.Frame();
    Engine::Log::Info("captured before the page is shown");
    auto* panel = HalvernTools::DebugTools::DebugPanel::instance();
    ASSERT_NE(panel, nullptr) << "the game scene holds the panel";
    ASSERT_FALSE(panel->shown());
    for (int i = 0; i < 3; ++i) render.Tap({20.0f, static_cast<float>(render.height()) - 20.0f});
    ASSERT_TRUE(panel->shown()) << "three taps in the top-left corner";

    render.Tap(AppTests::PanelCentreOf("ConfigTabButton"));
    const Picture config = render.Shot();
    const Engine::Vector2 save = AppTests::PanelCentreOf("SaveButton");
    EXPECT_TRUE(RenderTests::Near(config.At({save.x - 30.0f, save.y}), {0.85f, 0.55f, 0.15f, 1.0f}, 6))
        << RenderTests::Show(config.At({save.x - 30.0f, save.y})) << ": the export buttons of the Config page";
    const Engine::Vector2 configArea = AppTests::PanelCentreOf("ConfigEditors");
    EXPECT_TRUE(RenderTests::Near(config.At(configArea), {0.13f, 0.16f, 0.22f, 1.0f}, 6))
        << RenderTests::Show(config.At(configArea));
    // The first game config's first row: its input box, right of the value's text.
    const auto* page = HalvernTools::DebugTools::ConfigDebugView::instance();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->configEditors.empty());
    ASSERT_FALSE(page->configEditors[0]->editors.empty());
    const auto* row =
        dynamic_cast<const HalvernTools::DebugTools::DebugPanelIntEditor*>(page->configEditors[0]->editors[0].Get());
    ASSERT_NE(row, nullptr) << "the player's can volume is a whole number";
    const auto* input = dynamic_cast<const Engine::RectTransform*>(&row->input->transform());
    ASSERT_NE(input, nullptr);
    const auto corners = input->GetWorldCorners();
    const Engine::Vector2 box{corners[2].x - 8.0f, (corners[0].y + corners[2].y) / 2.0f};
    const Engine::Image* face = row->input->gameObject().GetComponent<Engine::Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(RenderTests::Near(config.At(box), face->color, 6))
        << RenderTests::Show(config.At(box)) << ": a config's row";

    render.Tap(AppTests::PanelCentreOf("LogsTabButton"));
    const Picture logs = render.Shot();
    const Engine::Vector2 copy = AppTests::PanelCentreOf("CopyLogsButton");
    EXPECT_TRUE(RenderTests::Near(logs.At({copy.x - 40.0f, copy.y}), {0.2f, 0.6f, 0.45f, 1.0f}, 6))
        << RenderTests::Show(logs.At({copy.x - 40.0f, copy.y})) << ": the Logs page's buttons";
    const Engine::Vector2 firstRow = AppTests::PanelCentreOf("LogRow");
    EXPECT_TRUE(RenderTests::Near(logs.At({firstRow.x + 200.0f, firstRow.y}), {0.2f, 0.24f, 0.22f, 1.0f}, 6))
        << RenderTests::Show(logs.At({firstRow.x + 200.0f, firstRow.y})) << ": a row of the captured log";
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// The ECS tab's speed buttons show which speed runs: after each press exactly the pressed button
// is drawn in the chosen colour, the others in their own.
TEST(PanelPagesScreenshot, TheChosenSpeedsButtonIsMarked) {
    using HalvernTools::DebugTools::GameTimeDebugView;
    TestSupport::LogCapture log;
    RenderFixture render(AppTests::GameSceneOptions());
    ASSERT_NO_FATAL_FAILURE(OpenPanelInTheGarden(render));
    render.Tap(AppTests::PanelCentreOf("ECSTabButton"));
    const char* buttons[] = {"X025", "X05", "X1", "X2", "X4", "X8"};
    const Engine::Color own{0.3f, 0.5f, 0.8f, 1.0f};
    const Engine::Color chosen = GameTimeDebugView::chosenSpeedColor;
    // Beside the label, on the button's face.
    const auto face = [](const char* name) {
        const Engine::Vector2 centre = AppTests::PanelCentreOf(name);
        return Engine::Vector2{centre.x - 30.0f, centre.y + 15.0f};
    };
    for (const char* pressed : {"X8", "X025", "X05", "X2", "X1", "X4"}) {
        SCOPED_TRACE(pressed);
        render.Tap(AppTests::PanelCentreOf(pressed));
        // Past the tint's fade: the pressed button stays selected, a shade darker.
        const Picture shot = render.Shot(12, pressed);
        for (const char* name : buttons) {
            const bool isPressed = std::string(name) == pressed;
            const RenderTests::Rgb drawn = shot.At(face(name));
            EXPECT_TRUE(RenderTests::Near(drawn, isPressed ? chosen : own, 12))
                << name << " " << RenderTests::Show(drawn) << (isPressed ? ": marked" : ": not marked");
        }
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// A developer edits a value on the Config page: the focused field shows a blinking caret where the
// next letter goes, and Ctrl+A shows the selection as a highlight behind the text.
TEST(PanelPagesScreenshot, AConfigFieldShowsItsCaretAndItsSelection) {
    TestSupport::LogCapture log;
    RenderFixture render(AppTests::GameSceneOptions());
    ASSERT_NO_FATAL_FAILURE(OpenPanelInTheGarden(render));
    render.Tap(AppTests::PanelCentreOf("ConfigTabButton"));
    const auto* page = HalvernTools::DebugTools::ConfigDebugView::instance();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->configEditors.empty());
    ASSERT_FALSE(page->configEditors[0]->editors.empty());
    const auto* row =
        dynamic_cast<const HalvernTools::DebugTools::DebugPanelIntEditor*>(page->configEditors[0]->editors[0].Get());
    ASSERT_NE(row, nullptr);
    Engine::InputField& input = *row->input;
    const auto* inputRect = dynamic_cast<const Engine::RectTransform*>(&input.transform());
    ASSERT_NE(inputRect, nullptr);
    const auto corners = inputRect->GetWorldCorners();
    const Engine::Rect box{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    const Engine::Color face = input.gameObject().GetComponent<Engine::Image>()->color * input.colors.selectedColor;

    const auto key = [&render](SDL_Keycode code, bool control = false) {
        if (control) render.SendKey(SDLK_LCTRL, true);
        render.SendKey(code, true);
        render.SendKey(code, false);
        if (control) render.SendKey(SDLK_LCTRL, false);
    };
    render.Tap(AppTests::CentreOf(input.transform()));
    ASSERT_TRUE(input.isFocused()) << "a click focuses the field";
    // Past the fade of the field's tint to its selected colour.
    for (int frame = 0; frame < 12; ++frame) render.Frame();
    key(SDLK_a, true);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = render.window().windowId();
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "2468");
    render.Send(typed);
    const Picture atEnd = render.Shot(2, "1-caret-at-the-end");
    ASSERT_EQ(input.text(), "2468");
    // The text's ink on the screen, as the renderer drew it.
    Engine::Rect ink;
    for (const Engine::ShownText& shown : render.window().shownTexts()) {
        if (shown.label.Get() == input.textComponent.Get()) ink = shown.glyphs;
    }
    ASSERT_GT(ink.width, 0.0f) << "the field's text is drawn";

    // Past half a second without a key the caret is off; what changed is the caret alone.
    const Picture off = render.Shot(36, "2-caret-blinked-off");
    const Engine::Rect caretAtEnd = RenderTests::ChangedBox(off, atEnd, box);
    ASSERT_GT(caretAtEnd.width, 0.0f) << "the caret blinks";
    EXPECT_LE(caretAtEnd.width, 4.0f) << "a thin line";
    EXPECT_GE(caretAtEnd.height, ink.height) << "as tall as the text";
    EXPECT_NEAR(caretAtEnd.xMin(), ink.xMax(), 4.0f) << "after the last digit, where the next one goes";

    key(SDLK_LEFT);
    const Picture moved = render.Shot(2, "3-caret-moved-left");
    const Engine::Rect caretMoved = RenderTests::ChangedBox(off, moved, box);
    ASSERT_GT(caretMoved.width, 0.0f) << "a key shows the caret at once";
    const float digit = ink.width / 4.0f;
    EXPECT_NEAR(caretMoved.xMin(), ink.xMax() - digit, digit / 2.0f) << "between the 6 and the 8";
    EXPECT_GT(RenderTests::ChangedBox(atEnd, moved, box).width, 0.0f) << "the picture changes when the caret moves";

    key(SDLK_a, true);
    const Picture selected = render.Shot(2, "4-all-selected");
    // Inside the text's box: highlight where no digit covers it, dark digits over it still.
    int highlighted = 0;
    int dark = 0;
    int boxPixels = 0;
    for (int y = static_cast<int>(ink.yMin()); y < static_cast<int>(ink.yMax()); ++y) {
        for (int x = static_cast<int>(ink.xMin()); x < static_cast<int>(ink.xMax()); ++x) {
            const RenderTests::Rgb pixel = selected.At({static_cast<float>(x), static_cast<float>(y)});
            ++boxPixels;
            if (pixel.b > pixel.r + 30) ++highlighted;
            if (pixel.r + pixel.g + pixel.b < 200) ++dark;
        }
    }
    EXPECT_GT(highlighted, boxPixels / 3) << "a highlight behind the selected text";
    EXPECT_GT(dark, boxPixels / 20) << "the text stays readable over it";
    const Engine::Vector2 beyond{std::min(ink.xMax() + 2.0f * digit, box.xMax() - 4.0f), ink.center().y};
    EXPECT_TRUE(RenderTests::Near(selected.At(beyond), face, 6))
        << RenderTests::Show(selected.At(beyond)) << ": nothing is highlighted past the text";
    EXPECT_TRUE(input.isFocused());
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
