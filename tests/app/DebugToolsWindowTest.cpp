// The developer tools on the real window path (offscreen GL): the Performance page drawn over the
// garden, and the frame tools changing what the window does.

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "debug/DebugPanel.h"
#include "debug/DebugSleeps.h"
#include "debug/FrameRateViews.h"
#include "debug/ResolutionViews.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameLoop.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "tests/app/DebugPagesTest.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GrassPixel.h"
#include "tests/app/PanelInGame.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace HalvernTools::DebugTools;
using Clock = std::chrono::steady_clock;
using RenderTests::Rgb;

using AppTests::IsGrassy;

TEST(DebugToolsWindow, ThePerformancePageIsDrawnOverTheGarden) {
    // The capture stands before the fixture, so errors from starting the engine and loading the
    // scene are counted too.
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render(AppTests::GameSceneOptions());
    ASSERT_TRUE(render.engine().runtime().scenes().LoadSceneNow(0));
    render.Frame();
    // The page takes the top 62 hundredths of the 960 pixel high picture: its lower edge is
    // anchored at 0.38, about 365 pixels from the bottom or 595 rows from the top. The sample
    // points below depend on this fraction and have to move with it.
    const AppTests::PageOverGarden shown = AppTests::ShowPage("PerformanceDebugView", 0.62f);
    ASSERT_NE(shown.page, nullptr);
    const RenderTests::Picture shot = render.Shot(4);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    ASSERT_EQ(shot.height, 960);

    // The page's background fills the top half, beside its controls.
    const Engine::Color page{0.16f, 0.17f, 0.2f, 1.0f};
    // Both heights, 600 and 500, are measured from the bottom and lie above the page's lower edge
    // at about 365.
    for (const Engine::Vector2 at : {Engine::Vector2{530.0f, 600.0f}, Engine::Vector2{10.0f, 500.0f}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        EXPECT_TRUE(RenderTests::Near(shot.At(at), page, 4)) << RenderTests::Show(shot.At(at));
    }
    // Its state text is drawn: light pixels along the first lines at the top left.
    int light = 0;
    for (int row = 0; row < 120; ++row) {
        for (int x = 10; x < 300; ++x) {
            const Rgb pixel = shot.AtRow(x, row);
            // The page's background comes to about 41, 43 and 51 in a byte per channel, so it
            // cannot pass 180 in all three. Only something much lighter, such as text, is counted.
            if (pixel.r > 180 && pixel.g > 180 && pixel.b > 180) ++light;
        }
    }
    EXPECT_GT(light, 100) << "no text in the page's state lines";
    // Below the page the garden goes on: the ground beside the gardener, where it is on screen.
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::GameObject* player = Engine::GameObject::Find("Player");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(player, nullptr);
    int grassy = 0;
    // Rows count from the top, so 700 is already about 105 rows below the page's edge. The grid
    // takes 25 rows of 54 points, 1350 samples in all, of which more than 50 must look like grass.
    // The low bar leaves room for whatever else stands in the garden.
    for (int row = 700; row < 950; row += 10) {
        for (int x = 0; x < 540; x += 10) grassy += IsGrassy(shot.AtRow(x, row)) ? 1 : 0;
    }
    EXPECT_GT(grassy, 50) << "the garden's ground is not seen below the page";
}

// The panel is opened here by taps, as a player would do it, instead of by placing the page on a
// canvas of the test's own. The pixels are looked up relative to the panel's controls, so the test
// does not fix the layout's coordinates.
TEST(DebugToolsWindow, ThePanelsPerformanceTabIsDrawnInTheGame) {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render(AppTests::GameSceneOptions());
    Engine::SceneService& scenes = render.engine().runtime().scenes();
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    // The garden becomes the active scene some frames after scene 0 is loaded. The bound of ten
    // frames keeps the test from hanging if it does not come, and one more frame lets the garden
    // run before the panel is looked for.
    for (int frame = 0; frame < 10 && scenes.activeScene().name != "Garden"; ++frame) render.Frame();
    render.Frame();
    const auto* panel = HalvernTools::DebugTools::DebugPanel::instance();
    ASSERT_NE(panel, nullptr);
    // Three taps in the top left corner, 20 pixels in from both edges, bring up the panel.
    for (int i = 0; i < 3; ++i) render.Tap({20.0f, static_cast<float>(render.height()) - 20.0f});
    ASSERT_TRUE(panel->shown());
    render.Tap(AppTests::PanelCentreOf("PerformanceTabButton"));
    const RenderTests::Picture shot = render.Shot(3);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    // The page's own background beside its buttons, and its buttons' colour.
    const Engine::Vector2 apply = AppTests::PanelCentreOf("ApplyCount");
    // Half of 180 is 90, so 80 pixels left of the centre is still 10 pixels inside the button and
    // away from the caption in its middle.
    const Engine::Vector2 besideCaption{apply.x - 80.0f, apply.y};   // the button is 180 pixels wide
    EXPECT_TRUE(RenderTests::Near(shot.At(besideCaption), {0.3f, 0.5f, 0.8f, 1.0f}, 6))
        << RenderTests::Show(shot.At(besideCaption));
    // The midpoint between the two buttons' centres falls into the gap between them, where the
    // page's background shows.
    const Engine::Vector2 between{(apply.x + AppTests::PanelCentreOf("SimulateAll").x) / 2.0f, apply.y};
    EXPECT_TRUE(RenderTests::Near(shot.At(between), {0.16f, 0.17f, 0.2f, 1.0f}, 6))
        << RenderTests::Show(shot.At(between));
    // The state lines are drawn: light pixels in the state label's box.
    const Engine::Vector2 state = AppTests::PanelCentreOf("State");
    int light = 0;
    // The box is 240 by 120 pixels around the label's centre. Neither the background nor the
    // buttons' blue has a red channel above 180, so neither can add to the count.
    for (float dy = -60.0f; dy < 60.0f; dy += 1.0f) {
        for (float dx = -120.0f; dx < 120.0f; dx += 1.0f) {
            const Rgb pixel = shot.At({state.x + dx, state.y + dy});
            if (pixel.r > 180 && pixel.g > 180 && pixel.b > 180) ++light;
        }
    }
    EXPECT_GT(light, 100) << "no text in the page's state lines";
}

// An offscreen window over a small scene with a camera, for the frame tools.
struct FrameScene {
    // Members are built in the order they are declared, and the canvas below is created as a game
    // object of this engine. The fixture therefore has to stay first; it is also the last to be
    // destroyed.
    RenderTests::RenderFixture render{AppTests::GameSceneOptions()};
    Engine::Canvas& canvas = Engine::GameObject::Create("Canvas").AddComponent<Engine::Canvas>();

    FrameScene() {
        Engine::GameObject& camera = Engine::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Engine::Camera>();
    }
    // The dropdown belongs to the scene, and the caller gets a reference for wiring it to a view.
    // Its object gets a RectTransform before the component is added.
    Engine::Dropdown& MakeDropdown() {
        Engine::GameObject& object = Engine::GameObject::Create("Dropdown", &canvas.transform());
        Engine::UiSystem::EnsureRectTransform(object);
        return object.AddComponent<Engine::Dropdown>();
    }
    // Seconds the game loop takes for frames real-time frames.
    double RunLoop(int frames) {
        Engine::GameLoopOptions options;
        options.frames = frames;
        // The steady clock does not jump when the system time is set. The span covers the whole
        // call, including the waits between frames, which is what the pacing tests measure.
        const Clock::time_point start = Clock::now();
        Engine::RunGameLoop(render.engine().runtime(), render.window(), options);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

TEST(DebugToolsWindow, TheTargetRatePacesTheWindowsLoop) {
    FrameScene scene;
    Engine::GameObject& holder = Engine::GameObject::Create("Rate", &scene.canvas.transform());
    // The holder is inactive while the view is added and given its input field, so the view
    // becomes active only with the field in place. The two tests below set up their views in the
    // same order for the same reason.
    holder.SetActive(false);
    auto& view = holder.AddComponent<TargetFrameRateView>();
    Engine::GameObject& inputObject = Engine::GameObject::Create("Input", &scene.canvas.transform());
    Engine::UiSystem::EnsureRectTransform(inputObject);
    view.input = &inputObject.AddComponent<Engine::InputField>();
    holder.SetActive(true);
    view.input->SetText("20");
    // The handler is called directly, so no Set button is needed in this small scene.
    view.OnSetPressed();
    ASSERT_EQ(Engine::Application::targetFrameRate(), 20);
    // Six frames at 20 a second: at least five periods of 50 ms between the first and the last.
    EXPECT_GE(scene.RunLoop(6), 0.25 * 0.95);
}

TEST(DebugToolsWindow, TheVSyncCountReachesTheWindow) {
    FrameScene scene;
    Engine::Dropdown& dropdown = scene.MakeDropdown();
    Engine::GameObject& holder = Engine::GameObject::Create("VSync", &scene.canvas.transform());
    holder.SetActive(false);
    holder.AddComponent<VSyncView>().view = &dropdown;
    holder.SetActive(true);
    // Each value differs from the one before it, so a setting that failed to arrive would leave
    // the old interval and be noticed. The dropdown's index is itself the count.
    for (const int count : {2, 0, 1}) {
        SCOPED_TRACE(count);
        dropdown.SetValue(count);
        // The interval is read only after a frame, which carries the chosen count to the window.
        scene.render.Frame();
        EXPECT_EQ(scene.render.window().swapInterval(), count);
    }
}

TEST(DebugToolsWindow, AChosenResolutionSizesTheWindow) {
    FrameScene scene;
    scene.render.Frame();
    // The window starts at a width other than the one chosen below, so the later checks cannot
    // pass without a real change.
    ASSERT_EQ(Engine::Screen::width(), 540);
    Engine::Dropdown& dropdown = scene.MakeDropdown();
    Engine::GameObject& holder = Engine::GameObject::Create("Resolution", &scene.canvas.transform());
    holder.SetActive(false);
    auto& view = holder.AddComponent<ResolutonView>();
    view.view = &dropdown;
    holder.SetActive(true);
    // The list is checked before anything is chosen, which tells a wrong entry apart from a resize
    // that did not happen. The dropdown's index is the index into this list, so value 1 stands for
    // 360 by 640.
    ASSERT_EQ(view.resolutions.size(), 8u);
    EXPECT_EQ(view.resolutions[1].width, 360);
    EXPECT_EQ(view.resolutions[1].height, 640);
    dropdown.SetValue(1);
    scene.render.Frame();
    // The window's drawable and the engine's Screen are compared separately, because the game lays
    // itself out by the latter and must see the new size after the same frame.
    EXPECT_EQ(scene.render.window().drawableWidth(), 360);
    EXPECT_EQ(scene.render.window().drawableHeight(), 640);
    EXPECT_EQ(Engine::Screen::width(), 360);
    EXPECT_EQ(Engine::Screen::height(), 640);
}

TEST(DebugToolsWindow, TheArtificialSleepMakesEveryFrameThatMuchLonger) {
    FrameScene scene;
    // At 1000 frames a second the pacing itself asks for only 1 ms a frame, so the time measured
    // below comes from the sleep.
    Engine::Application::SetTargetFrameRate(1000);
    DebugSleeps::SetSleepMS(60);
    // The test adds no such component itself, so one must exist after the setter's call.
    ASSERT_NE(DebugSleeps::instance(), nullptr);
    const double seconds = scene.RunLoop(4);
    // Four sleeps of 60 ms make 0.24 seconds. Only a lower bound is tested, since a sleep may last
    // longer than asked and drawing adds its own time.
    EXPECT_GE(seconds, 4 * 0.060);
    EXPECT_GE(Engine::Time::unscaledDeltaTime(), 0.060f) << "the last frame's time holds the sleep before it";
    // The sleep is set through a static call, so it is put back to zero here instead of being left
    // on at the end of the test.
    DebugSleeps::SetSleepMS(0);
}

}  // namespace
