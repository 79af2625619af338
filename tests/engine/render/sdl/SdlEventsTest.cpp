// The translation of SDL events into the engine's input, without a window: key names, pixel
// positions on high-density screens, finger numbers, and events meant for other windows.

#include "engine/render/sdl/SdlEvents.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using Engine::KeyCode;
using Engine::SdlEventTranslator;
using Engine::SdlWindowMetrics;

TEST(SdlEvents, KeysMapToTheEnginesNames) {
    struct Case {
        SDL_Keycode key;
        KeyCode expected;
    };
    const Case cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_F13, KeyCode::None},
        {SDLK_VOLUMEUP, KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(SdlEventTranslator::MapKey(c.key), c.expected);
    }
}

class SdlEventsTest : public testing::Test {
protected:
    SdlEventsTest() {
        metrics.windowId = 3;
        metrics.windowWidth = 540;
        metrics.windowHeight = 960;
        // A high-density screen: two pixels per desktop unit.
        metrics.drawableWidth = 1080;
        metrics.drawableHeight = 1920;
    }
    bool Handle(const SDL_Event& event) { return translator.Handle(event, engine.runtime(), metrics); }
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    TestSupport::EngineFixture engine;
    SdlEventTranslator translator;
    SdlWindowMetrics metrics;
};

// Faults caught: mouse positions left in desktop units on a high-density screen, or with y down.
TEST_F(SdlEventsTest, MousePositionsAreDrawablePixelsFromTheBottomLeft) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 3;
    motion.motion.x = 100;
    motion.motion.y = 10;
    EXPECT_FALSE(Handle(motion));
    engine.StepFrame();
    EXPECT_FLOAT_EQ(engine.runtime().input().mousePosition().x, 200.0f);
    EXPECT_FLOAT_EQ(engine.runtime().input().mousePosition().y, 1900.0f);

    // Another window's events and mouse events made up from touches are not the mouse's.
    motion.motion.windowID = 4;
    Handle(motion);
    motion.motion.windowID = 3;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 300;
    Handle(motion);
    engine.StepFrame();
    EXPECT_FLOAT_EQ(engine.runtime().input().mousePosition().x, 200.0f);
}

// Fault caught: a press and a motion of the mouse in one frame (a quick hand, a slow frame) left
// only the point it moved on to, so what starts at a press (the joystick) started where the
// pointer already was and saw no movement. The press keeps its point for the frame it went down in.
TEST_F(SdlEventsTest, APressKeepsWhereItWentDownWhenTheMouseMovesOnInTheSameFrame) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = 3;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 50;
    press.button.y = 100;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 3;
    motion.motion.x = 150;
    motion.motion.y = 100;
    Handle(press);
    Handle(motion);
    engine.StepFrame();
    const Engine::InputState& input = engine.runtime().input();
    ASSERT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(input.mouseDownPosition(0).x, 100.0f);
    EXPECT_FLOAT_EQ(input.mouseDownPosition(0).y, 1720.0f);
    EXPECT_FLOAT_EQ(input.mousePosition().x, 300.0f);

    // Held on, the button has no press of this frame: its point is where the mouse is.
    motion.motion.x = 200;
    Handle(motion);
    engine.StepFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(input.mouseDownPosition(0).x, 400.0f);
    EXPECT_FLOAT_EQ(input.mouseDownPosition(1).x, 400.0f);
}

// Faults caught: SDL's large finger ids handed to game code, numbers not reused once a finger lifts.
TEST_F(SdlEventsTest, FingersAreNumberedFromZeroAndReused) {
    Handle(Finger(SDL_FINGERDOWN, 900001, 0.5f, 0.5f));
    Handle(Finger(SDL_FINGERDOWN, 900002, 0.25f, 0.0f));
    engine.StepFrame();
    const auto& touches = engine.runtime().input().touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[1].fingerId, 1);
    EXPECT_FLOAT_EQ(touches[1].position.x, 270.0f);
    EXPECT_FLOAT_EQ(touches[1].position.y, 1920.0f);

    Handle(Finger(SDL_FINGERUP, 900001, 0.5f, 0.5f));
    Handle(Finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f));   // a finger never seen going down
    engine.StepFrame();
    Handle(Finger(SDL_FINGERDOWN, 900003, 0.1f, 0.1f));
    engine.StepFrame();
    const auto& later = engine.runtime().input().touches();
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].fingerId, 1);
    EXPECT_EQ(later[1].fingerId, 0);
}

TEST_F(SdlEventsTest, ClosingAndResizing) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = 4;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(Handle(event));   // another window closing
    event.window.windowID = 3;
    EXPECT_TRUE(Handle(event));
    event.type = SDL_QUIT;
    EXPECT_TRUE(Handle(event));

    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    metrics.drawableWidth = 2000;
    metrics.drawableHeight = 1000;
    EXPECT_FALSE(Handle(event));
    EXPECT_EQ(Engine::Screen::width(), 2000);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace
