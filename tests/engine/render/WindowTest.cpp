// The window path as a player drives it: SDL events sent to the offscreen window reach the
// engine's per-frame input, the UI's buttons, the screen size and the life-cycle steps; closing
// the window ends the game loop through the quit step, which saves.

#include "engine/render/Window.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/GameLoop.h"
#include "engine/render/sdl/SdlClipboard.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/UiTestTree.h"
#include "RenderFixture.h"

namespace {

using Engine::KeyCode;
using Engine::Vector2;
using RenderTests::RenderFixture;

// What the frame steps saw of the input, one entry per frame.
class InputRecorder final : public Engine::Component {
public:
    struct Seen {
        bool down = false, held = false, up = false;
        std::string text;
        std::vector<Engine::TouchPoint> touches;
        Engine::Vector3 mouse;
    };
    std::vector<Seen> frames;

    void Update() override {
        frames.push_back({Engine::Input::GetKeyDown(KeyCode::A), Engine::Input::GetKey(KeyCode::A),
                          Engine::Input::GetKeyUp(KeyCode::A), Engine::Input::inputString(), Engine::Input::touches(),
                          Engine::Input::mousePosition()});
    }
};

// The life-cycle steps in the order they came; the quit step saves a preference, as the game saves.
class LifeRecorder final : public Engine::Component {
public:
    TestSupport::EventRecorder steps;
    void OnApplicationPause(bool paused) override { steps.Record(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override {
        steps.Record("quit");
        Engine::PlayerPrefs::SetInt("savedOnQuit", 1);
    }
};

SDL_Event WindowEvent(const RenderFixture& render, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.windowID = const_cast<RenderFixture&>(render).window().windowId();
    return event;
}

// Faults caught: mouse coordinates not turned to the engine's bottom-left origin, so the click
// misses; a press and release in one place not reaching the button's click.
TEST(Window, AMouseClickOnAButtonRunsItsClick) {
    RenderFixture render;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    TestSupport::MakeEventSystem();
    Engine::RectTransform& rect = TestSupport::MakeImageRect("Button", canvas.transform(), {100, 300}, {160, 80});
    auto& button = rect.gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    render.Frame();

    const Vector2 onButton{270.0f + 100.0f, 480.0f + 300.0f};
    render.SendMouseButton(true, onButton.x, onButton.y);
    render.Frame();
    render.SendMouseButton(false, onButton.x, onButton.y);
    render.Frame();
    EXPECT_EQ(clicks, 1);

    // The same press at the mirrored height (a y axis left pointing down) misses.
    render.SendMouseButton(true, onButton.x, 960.0f - onButton.y);
    render.Frame();
    render.SendMouseButton(false, onButton.x, 960.0f - onButton.y);
    render.Frame();
    EXPECT_EQ(clicks, 1);
}

// Faults caught: a key seen only while held (no down or up frame), key repeats taken for new
// presses, typed text lost, touches without their finger numbers.
TEST(Window, KeysTextAndTouchesReachTheFrame) {
    RenderFixture render;
    auto& recorder = Engine::GameObject::Create("Recorder").AddComponent<InputRecorder>();
    render.Frame();
    recorder.frames.clear();

    render.SendKey(SDLK_a, true);
    render.Frame();
    render.SendKey(SDLK_a, true, true);   // the desktop's key repeat
    render.Frame();
    render.SendKey(SDLK_a, false);
    render.Frame();
    render.Frame();
    ASSERT_EQ(recorder.frames.size(), 4u);
    EXPECT_TRUE(recorder.frames[0].down && recorder.frames[0].held && !recorder.frames[0].up);
    EXPECT_TRUE(!recorder.frames[1].down && recorder.frames[1].held);
    EXPECT_TRUE(!recorder.frames[2].down && !recorder.frames[2].held && recorder.frames[2].up);
    EXPECT_TRUE(!recorder.frames[3].held && !recorder.frames[3].up);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = render.window().windowId();
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xc3\xa9");
    render.Send(text);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7777;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    render.Send(finger);
    render.Frame();
    const InputRecorder::Seen& seen = recorder.frames.back();
    EXPECT_EQ(seen.text, "h\xc3\xa9");
    ASSERT_EQ(seen.touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].fingerId, 0);
    EXPECT_EQ(seen.touches[0].phase, Engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen.touches[0].position.x, 135.0f);
    EXPECT_FLOAT_EQ(seen.touches[0].position.y, 240.0f);
}

// Faults caught: focus changes not reaching the background step, or repeated ones raising it twice.
TEST(Window, FocusLossAndReturnAreTheBackgroundStep) {
    RenderFixture render;
    auto& life = Engine::GameObject::Create("Life").AddComponent<LifeRecorder>();
    render.Frame();
    render.Send(WindowEvent(render, SDL_WINDOWEVENT_FOCUS_GAINED));   // already in front: nothing
    render.Send(WindowEvent(render, SDL_WINDOWEVENT_FOCUS_LOST));
    render.Send(WindowEvent(render, SDL_WINDOWEVENT_FOCUS_LOST));
    render.Frame();
    render.Send(WindowEvent(render, SDL_WINDOWEVENT_FOCUS_GAINED));
    render.Frame();
    EXPECT_EQ(life.steps, (std::vector<std::string>{"pause", "resume"}));
}

TEST(Window, TheScreenFollowsTheWindowSize) {
    RenderFixture render;
    EXPECT_EQ(Engine::Screen::width(), 540);
    EXPECT_EQ(Engine::Screen::height(), 960);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Portrait);
    SDL_SetWindowSize(SDL_GetWindowFromID(render.window().windowId()), 800, 600);
    render.Frame();
    EXPECT_EQ(Engine::Screen::width(), 800);
    EXPECT_EQ(Engine::Screen::height(), 600);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft);
    const RenderTests::Picture shot = render.Shot();
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
}

// Closing the window (or the desktop asking the program to quit) ends the loop with the quit step,
// and the quit step's saving reaches the data folder, as at the end of a headless run.
TEST(Window, ClosingRunsTheQuitStepAndSaves) {
    const SDL_WindowEventID closeEvent = SDL_WINDOWEVENT_CLOSE;
    for (const bool desktopQuit : {false, true}) {
        SCOPED_TRACE(desktopQuit ? "the desktop quits" : "the window closes");
        RenderFixture render;
        auto& life = Engine::GameObject::Create("Life").AddComponent<LifeRecorder>();
        Engine::GameLoopOptions options;
        options.fixedDelta = 1.0f / 60.0f;
        options.frames = 2;
        // A run of so many frames ends through the quit step too.
        EXPECT_EQ(Engine::RunGameLoop(render.engine().runtime(), render.window(), options).frames, 2);
        EXPECT_EQ(life.steps, (std::vector<std::string>{"quit"}));

        TestSupport::EngineFixture& engine = render.engine();
        engine.Relaunch();
        auto& relaunched = Engine::GameObject::Create("Life").AddComponent<LifeRecorder>();
        if (desktopQuit) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            render.Send(quit);
        } else {
            render.Send(WindowEvent(render, closeEvent));
        }
        options.frames = -1;
        const Engine::GameLoopResult result = Engine::RunGameLoop(engine.runtime(), render.window(), options);
        EXPECT_TRUE(result.windowClosed);
        EXPECT_EQ(result.frames, 0);
        EXPECT_EQ(relaunched.steps, (std::vector<std::string>{"quit"}));
        EXPECT_TRUE(engine.runtime().hasQuit());
        std::ifstream prefs(engine.dataDir() / "PlayerPrefs.json");
        std::stringstream text;
        text << prefs.rdbuf();
        EXPECT_NE(text.str().find("savedOnQuit"), std::string::npos) << text.str();
    }
}

// The game asking to quit ends the loop after that frame, through the quit step.
TEST(Window, TheGameQuittingEndsTheLoop) {
    RenderFixture render;
    auto& life = Engine::GameObject::Create("Life").AddComponent<LifeRecorder>();
    render.engine().StepFrame();
    Engine::Application::Quit();
    Engine::GameLoopOptions options;
    options.fixedDelta = 0.01f;
    const Engine::GameLoopResult result = Engine::RunGameLoop(render.engine().runtime(), render.window(), options);
    EXPECT_EQ(result.frames, 1);
    EXPECT_FALSE(result.windowClosed);
    EXPECT_EQ(life.steps, (std::vector<std::string>{"quit"}));
}

TEST(Window, TheLoopWritesTheLastFramesScreenshot) {
    RenderFixture render;
    TestSupport::TempDir folder;
    Engine::GameLoopOptions options;
    options.fixedDelta = 0.02f;
    options.frames = 3;
    options.screenshot = folder / "last.png";
    const Engine::GameLoopResult result = Engine::RunGameLoop(render.engine().runtime(), render.window(), options);
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_EQ(render.engine().runtime().time().frameCount, 3);
    const RenderTests::Picture shot = RenderTests::ReadPng(folder / "last.png");
    EXPECT_EQ(shot.width, 540);

    options.screenshot = folder / "no such folder" / "last.png";
    TestSupport::LogCapture log;
    render.engine().Relaunch();
    EXPECT_FALSE(Engine::RunGameLoop(render.engine().runtime(), render.window(), options).screenshotWritten);
    EXPECT_TRUE(log.Contains("cannot write"));
}

TEST(Window, FramePacingFollowsTheTargetFrameRate) {
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(30), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(-1), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(Engine::FramePeriod(100000), 1.0 / 1000.0);
}

// A window bigger than the desktop's free area keeps its shape and fits it; one that fits, or a
// desktop whose free area is unknown, keeps the asked size. Fault caught: the 960-high portrait
// window opened on a laptop 768 pixels high with its bottom buttons below the screen's edge.
TEST(Window, AWindowTooBigForTheDesktopKeepsItsShapeAndFitsIt) {
    struct Case {
        const char* what;
        int width, height, usableWidth, usableHeight;
        Engine::WindowSize expected;
    } const cases[] = {
        {"fits", 540, 960, 1920, 1040, {540, 960}},
        {"exactly fits", 540, 960, 540, 960, {540, 960}},
        {"too high", 540, 960, 1366, 720, {405, 720}},
        {"too wide", 960, 540, 800, 1000, {800, 450}},
        {"too high and too wide, height decides", 540, 960, 500, 480, {270, 480}},
        {"too high and too wide, width decides", 540, 960, 270, 900, {270, 480}},
        {"a sliver of desktop", 540, 960, 1000, 1, {1, 1}},
        {"free area unknown", 540, 960, 0, 0, {540, 960}},
        {"free area negative", 540, 960, -10, 700, {540, 960}},
        {"huge asked size", 2000000000, 2000000000, 1000, 700, {700, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::WindowSize fitted = Engine::FitWindowSize(c.width, c.height, c.usableWidth, c.usableHeight);
        EXPECT_EQ(fitted.width, c.expected.width);
        EXPECT_EQ(fitted.height, c.expected.height);
    }
}

// With the window's video up, copied text pastes back, whether or not the desktop has a clipboard.
TEST(Window, TheClipboardKeepsWhatWasCopied) {
    RenderFixture render;
    Engine::SdlClipboard clipboard;
    clipboard.SetText("seed code 42");
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(clipboard.GetText(), "seed code 42");
    clipboard.SetText("");
    EXPECT_EQ(clipboard.GetText(), "");
}

}  // namespace
