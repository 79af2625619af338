// The developer panel in the running game, as a developer meets it: the boot scene hands over to the
// garden, three taps in the top-left corner open the panel, its tab buttons show the Config and the
// Logs pages, and both are drawn (offscreen, on the real renderer).

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "debug/DebugPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using RenderTests::Picture;
using RenderTests::RenderFixture;

// The shown object of that name under the panel (page templates carry the same names).
const Engine::Transform* FindShown(const Engine::Transform& under, const std::string& name) {
    for (const Engine::Transform* child : under.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (child->gameObject().name() == name) return child;
        if (const Engine::Transform* found = FindShown(*child, name)) return found;
    }
    return nullptr;
}

// The centre of a shown object's rectangle in screen pixels (origin bottom left); the panel's
// canvas is an overlay, so its world corners are screen pixels.
Engine::Vector2 CentreOf(const std::string& name) {
    const auto* panel = HalvernTools::DebugTools::DebugPanel::instance();
    const Engine::Transform* found = panel != nullptr ? FindShown(panel->transform(), name) : nullptr;
    if (found == nullptr) throw std::runtime_error("no shown object named " + name);
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(found);
    if (rect == nullptr) throw std::runtime_error(name + " has no rect transform");
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

void Tap(RenderFixture& render, Engine::Vector2 at) {
    render.SendMouseButton(true, at.x, at.y);
    render.Frame();
    render.SendMouseButton(false, at.x, at.y);
    render.Frame();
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
    for (int i = 0; i < 3; ++i) Tap(render, {20.0f, static_cast<float>(render.height()) - 20.0f});
    ASSERT_TRUE(panel->shown()) << "three taps in the top-left corner";

    Tap(render, CentreOf("ConfigTabButton"));
    const Picture config = render.Shot();
    const Engine::Vector2 save = CentreOf("SaveButton");
    EXPECT_TRUE(RenderTests::Near(config.At({save.x - 30.0f, save.y}), {0.85f, 0.55f, 0.15f, 1.0f}, 6))
        << RenderTests::Show(config.At({save.x - 30.0f, save.y})) << ": the export buttons of the Config page";
    const Engine::Vector2 configArea = CentreOf("ConfigEditors");
    EXPECT_TRUE(RenderTests::Near(config.At(configArea), {0.13f, 0.16f, 0.22f, 1.0f}, 6)) << RenderTests::Show(config.At(configArea));

    Tap(render, CentreOf("LogsTabButton"));
    const Picture logs = render.Shot();
    const Engine::Vector2 copy = CentreOf("CopyLogsButton");
    EXPECT_TRUE(RenderTests::Near(logs.At({copy.x - 40.0f, copy.y}), {0.2f, 0.6f, 0.45f, 1.0f}, 6))
        << RenderTests::Show(logs.At({copy.x - 40.0f, copy.y})) << ": the Logs page's buttons";
    const Engine::Vector2 firstRow = CentreOf("LogRow");
    EXPECT_TRUE(RenderTests::Near(logs.At({firstRow.x + 200.0f, firstRow.y}), {0.2f, 0.24f, 0.22f, 1.0f}, 6))
        << RenderTests::Show(logs.At({firstRow.x + 200.0f, firstRow.y})) << ": a row of the captured log";
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
