/*
 * Each SDL event is switched on its type, converted to the engine's units and numbering, and
 * queued on the runtime's input, while window events change the screen size or background state
 * directly. The metrics passed with each event supply the scale and the window to listen to. The
 * translator itself remembers only which fingers are down and whether the focus is lost, so events
 * must reach the same instance in the order they occurred.
 */
#include "engine/render/sdl/SdlEvents.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

// Scales from window units to drawable pixels, which differ on high-density displays, and flips y.
// With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). The lower bound
// of 1 keeps a zero-sized window from dividing by zero.
Vector2 MousePixels(int x, int y, const SdlWindowMetrics& metrics) {
    const float sx = static_cast<float>(metrics.drawableWidth) / static_cast<float>(std::max(metrics.windowWidth, 1));
    const float sy = static_cast<float>(metrics.drawableHeight) / static_cast<float>(std::max(metrics.windowHeight, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(metrics.drawableHeight) - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window from the top left, so the window size plays no
// part: y 0.25 on a drawable 1200 high becomes 900.
Vector2 FingerPixels(float x, float y, const SdlWindowMetrics& metrics) {
    return {x * static_cast<float>(metrics.drawableWidth), (1.0f - y) * static_cast<float>(metrics.drawableHeight)};
}

// SDL numbers the middle button before the right one, so the numbers cannot simply be shifted.
// Other buttons give -1, which the caller drops.
int MouseButton(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// An id of 0 on either side means the window is not known, and such an event is accepted.
bool ForOtherWindow(std::uint32_t windowId, const SdlWindowMetrics& metrics) {
    return windowId != 0 && metrics.windowId != 0 && windowId != metrics.windowId;
}

}  // namespace

KeyCode SdlEventTranslator::MapKey(SDL_Keycode key) noexcept {
    // The range tests rely on SDL's codes and the KeyCode enumerators both running without gaps,
    // so reordering KeyCode's letters, digits or F1 to F12 would break the mapping.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        // Both Enter keys give the same code, so the game cannot tell them apart.
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

void SdlEventTranslator::ApplyScreenSize(Runtime& runtime, const SdlWindowMetrics& metrics) {
    ScreenState& screen = runtime.screen();
    // The size never drops below 1, even when the drawable is reported as empty. A square screen
    // counts as portrait.
    screen.width = std::max(metrics.drawableWidth, 1);
    screen.height = std::max(metrics.drawableHeight, 1);
    screen.orientation = screen.height >= screen.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

// Looks up the number of a finger already down; only a press may assign a new one. A move or lift
// of an unknown finger gives -1, which makes the caller ignore it.
int SdlEventTranslator::FingerNumber(SDL_FingerID finger, bool down) {
    if (const auto found = fingers.find(finger); found != fingers.end()) return found->second;
    if (!down) return -1;
    int number = 0;
    // Finds the lowest number not in use: with fingers 0 and 1 down, lifting 0 frees it, and the
    // next finger gets 0 while the other stays 1.
    while (std::any_of(fingers.begin(), fingers.end(), [number](const auto& entry) { return entry.second == number; }))
        ++number;
    fingers[finger] = number;
    return number;
}

void SdlEventTranslator::ReleaseFinger(SDL_FingerID finger) { fingers.erase(finger); }

// Returns true only for a quit request or this window's close event; everything else, handled or
// ignored, returns false.
bool SdlEventTranslator::Handle(const SDL_Event& event, Runtime& runtime, const SdlWindowMetrics& metrics) {
    InputState& input = runtime.input();
    switch (event.type) {
        case SDL_QUIT: return true;
        case SDL_WINDOWEVENT:
            if (ForOtherWindow(event.window.windowID, metrics)) return false;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The flag lets a repeated focus event pass without a second background step.
                    if (!inBackground) {
                        inBackground = true;
                        runtime.SetBackground(true);
                    }
                    return false;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (inBackground) {
                        inBackground = false;
                        runtime.SetBackground(false);
                    }
                    return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL can send both events for one resize; applying the size twice is harmless
                // because it only sets values.
                case SDL_WINDOWEVENT_RESIZED: ApplyScreenSize(runtime, metrics); return false;
                default: return false;
            }
        case SDL_MOUSEMOTION:
            // Touches also arrive as mouse events on some desktops; the touch events stand for them.
            if (event.motion.which == SDL_TOUCH_MOUSEID || ForOtherWindow(event.motion.windowID, metrics)) return false;
            input.QueueMouseMove(MousePixels(event.motion.x, event.motion.y, metrics));
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || ForOtherWindow(event.button.windowID, metrics)) return false;
            const int button = MouseButton(event.button.button);
            if (button < 0) return false;
            // The move is queued before the button so that the press or release happens at the
            // event's own position, even if no motion event came first.
            input.QueueMouseMove(MousePixels(event.button.x, event.button.y, metrics));
            input.QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return false;
        }
        case SDL_FINGERDOWN: {
            const int number = FingerNumber(event.tfinger.fingerId, true);
            input.QueueFingerDown(number, FingerPixels(event.tfinger.x, event.tfinger.y, metrics));
            return false;
        }
        case SDL_FINGERMOTION: {
            const int number = FingerNumber(event.tfinger.fingerId, false);
            if (number >= 0) input.QueueFingerMove(number, FingerPixels(event.tfinger.x, event.tfinger.y, metrics));
            return false;
        }
        case SDL_FINGERUP: {
            const int number = FingerNumber(event.tfinger.fingerId, false);
            if (number >= 0) input.QueueFingerUp(number, FingerPixels(event.tfinger.x, event.tfinger.y, metrics));
            // The number is looked up before it is released, since the lift still has to be queued
            // under it. Erasing an unknown finger does nothing.
            ReleaseFinger(event.tfinger.fingerId);
            return false;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ForOtherWindow(event.key.windowID, metrics)) return false;
            const KeyCode key = MapKey(event.key.keysym.sym);
            if (key == KeyCode::None) return false;
            // Repeats go in separately, so a held key does not count as pressed anew.
            if (event.type == SDL_KEYDOWN && event.key.repeat != 0) {
                input.QueueKeyRepeat(key);
            } else {
                input.QueueKey(key, event.type == SDL_KEYDOWN);
            }
            return false;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || ForOtherWindow(event.wheel.windowID, metrics)) return false;
#if SDL_VERSION_ATLEAST(2, 0, 18)
            // The precise values keep the fractions of a step that smooth wheels and touchpads
            // report; SDL before 2.0.18 offers whole steps only.
            Vector2 turn{event.wheel.preciseX, event.wheel.preciseY};
#else
            Vector2 turn{static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)};
#endif
            // A desktop set to "natural" scrolling reports the wheel turned the other way.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turn = {-turn.x, -turn.y};
            input.QueueScroll(turn);
            return false;
        }
        case SDL_TEXTINPUT:
            if (ForOtherWindow(event.text.windowID, metrics)) return false;
            input.QueueText(event.text.text);
            return false;
        default: return false;
    }
}

}  // namespace Engine
