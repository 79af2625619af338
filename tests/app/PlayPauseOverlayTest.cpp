// The play/pause overlay in the running garden, on the real renderer (offscreen) and through the
// window's mouse events: a develop build shows it, its buttons stop and start the game's clock
// (the play button reads "Resume", apart from the main menu's "PLAY"), and the panel's "show
// play/pause" switch hides and shows it.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/GameTime.h"
#include "debug/DebugPanel.h"
#include "debug/PlayPauseView.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneService.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/PanelInGame.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using HalvernTools::DebugTools::DebugPanel;
using HalvernTools::DebugTools::PlayPauseView;
using HalvernTools::ECSGame::GameTime;

// The texts the last frame drew on the screen, in drawing order.
std::vector<std::string> ShownTexts(RenderTests::RenderFixture& render) {
    std::vector<std::string> texts;
    for (const Engine::ShownText& shown : render.window().shownTexts()) {
        if (const Engine::Label* label = shown.label.Get()) texts.push_back(label->text);
    }
    return texts;
}

bool Shows(RenderTests::RenderFixture& render, const std::string& text) {
    const std::vector<std::string> texts = ShownTexts(render);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The centre of the overlay's shown button of that name, in screen pixels.
Engine::Vector2 OverlayButton(const std::string& name) {
    const PlayPauseView* view = PlayPauseView::instance();
    const Engine::Transform* found = view != nullptr ? AppTests::FindShown(view->transform(), name) : nullptr;
    if (found == nullptr) throw std::runtime_error("the overlay shows no " + name + " button");
    return AppTests::CentreOf(*found);
}

TEST(PlayPauseOverlay, StopsTheClockAndThePanelSwitchesItOffAndOn) {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render(AppTests::GameSceneOptions());
    Engine::SceneService& scenes = render.engine().runtime().scenes();
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    for (int frame = 0; frame < 10 && scenes.activeScene().name != "Garden"; ++frame) render.Frame();
    (void)render.Shot();
    ASSERT_NE(PlayPauseView::instance(), nullptr) << "the garden holds the overlay";
    ASSERT_FALSE(GameTime::paused());
    EXPECT_TRUE(Shows(render, "Pause")) << testing::PrintToString(ShownTexts(render));
    EXPECT_FALSE(Shows(render, "Resume"));

    render.Tap(OverlayButton("Pause"));
    (void)render.Shot();
    EXPECT_TRUE(GameTime::paused());
    EXPECT_TRUE(Shows(render, "Resume"));
    EXPECT_FALSE(Shows(render, "Pause"));
    render.Tap(OverlayButton("Play"));
    (void)render.Shot();
    EXPECT_FALSE(GameTime::paused());
    EXPECT_TRUE(Shows(render, "Pause"));

    DebugPanel* panel = DebugPanel::instance();
    ASSERT_NE(panel, nullptr);
    const auto switchOverlay = [&] {
        for (int i = 0; i < 3; ++i) render.Tap({20.0f, static_cast<float>(render.height()) - 20.0f});
        EXPECT_TRUE(panel->shown());
        render.Tap(AppTests::PanelCentreOf("ECSTabButton"));
        render.Frame();   // the tab's pages are laid out before one of them is aimed at
        const Engine::Transform* toggle = AppTests::FindShown(panel->transform(), "ShowPause");
        ASSERT_NE(toggle, nullptr) << "the game-time page's show play/pause switch";
        const Engine::Transform* box = AppTests::FindShown(*toggle, "Box");
        ASSERT_NE(box, nullptr);
        render.Tap(AppTests::CentreOf(*box));
        render.Tap(AppTests::PanelCentreOf("Close"));
        EXPECT_FALSE(panel->shown());
        (void)render.Shot();
    };
    switchOverlay();
    EXPECT_FALSE(PlayPauseView::ShownInDebug());
    EXPECT_FALSE(Shows(render, "Pause")) << "the overlay is hidden: " << testing::PrintToString(ShownTexts(render));
    EXPECT_FALSE(Shows(render, "Resume"));
    EXPECT_FALSE(GameTime::paused()) << "closing the panel lifted its own pause";
    switchOverlay();
    EXPECT_TRUE(PlayPauseView::ShownInDebug());
    EXPECT_TRUE(Shows(render, "Pause")) << testing::PrintToString(ShownTexts(render));
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
