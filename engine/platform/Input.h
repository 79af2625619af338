#pragma once

// The frame's input: fingers, the mouse and its wheel, keys and typed text. The platform (the
// window, or a test) queues what happened; BeginFrame, at the start of each frame, turns the queue
// into the state game code reads for the whole frame. A finger that ended is reported once, in its
// ending frame. Text fields read typed(): the frame's key presses (held keys' repeats included)
// and typed text in the order they came, each press with the Control and Shift keys held then.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = 0;
    Vector2 position;        // pixels, origin bottom-left
    Vector2 deltaPosition;   // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : std::uint16_t {  // clang-format off
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Home = 278, End = 279,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift = 304, RightShift = 303, LeftControl = 306, RightControl = 305, LeftAlt = 308, RightAlt = 307,
    Mouse0 = 323, Mouse1, Mouse2,
};  // clang-format on

// One entry of the frame's typed input: a key press (text empty) or typed text (key None).
struct TypedInput {
    KeyCode key = KeyCode::None;
    std::string text;
    bool control = false;   // a Control key was held at the press
    bool shift = false;     // a Shift key was held at the press
};

class InputState final {
public:
    static constexpr int keyCount = 512;
    static constexpr int mouseButtonCount = 3;

    // --- Platform side: queue what happened since the last frame ---
    void QueueFingerDown(int fingerId, Vector2 position);
    void QueueFingerMove(int fingerId, Vector2 position);
    void QueueFingerUp(int fingerId, Vector2 position);
    void QueueMouseMove(Vector2 position);
    void QueueMouseButton(int button, bool down);
    void QueueKey(KeyCode key, bool down);
    // A held key's repeat: one more press for text fields, no change to what is held.
    void QueueKeyRepeat(KeyCode key);
    void QueueText(const std::string& text);
    // Wheel notches (fractions on a smooth wheel or touchpad): x to the right, y away from the user.
    void QueueScroll(Vector2 delta);
    // Applies the queue: the state read during the coming frame.
    void BeginFrame();

    // --- Game side ---
    [[nodiscard]] const std::vector<TouchPoint>& touches() const noexcept { return frameTouches; }
    [[nodiscard]] Vector3 mousePosition() const noexcept { return {mouse.x, mouse.y, 0.0f}; }
    // Where the button went down, for a button that went down this frame (GetMouseButtonDown): the
    // pointer may have moved on before the frame began. The mouse position for any other button.
    [[nodiscard]] Vector3 mouseDownPosition(int button) const noexcept;
    [[nodiscard]] bool GetMouseButton(int button) const noexcept;
    [[nodiscard]] bool GetMouseButtonDown(int button) const noexcept;
    [[nodiscard]] bool GetMouseButtonUp(int button) const noexcept;
    [[nodiscard]] bool GetKey(KeyCode key) const noexcept;
    [[nodiscard]] bool GetKeyDown(KeyCode key) const noexcept;
    [[nodiscard]] bool GetKeyUp(KeyCode key) const noexcept;
    [[nodiscard]] bool anyKey() const noexcept;
    [[nodiscard]] const std::string& inputString() const noexcept { return frameText; }
    [[nodiscard]] const std::vector<TypedInput>& typed() const noexcept { return frameTyped; }
    // The wheel's turn over the frame; zero when it did not turn.
    [[nodiscard]] Vector2 mouseScrollDelta() const noexcept { return frameScroll; }
    // Whether the device has a touch screen; false on the desktop unless the platform (or a test) says so.
    [[nodiscard]] bool touchSupported() const noexcept { return hasTouchScreen; }
    void SetTouchSupported(bool value) noexcept { hasTouchScreen = value; }

private:
    struct FingerEvent {
        enum class Kind { Down, Move, Up } kind;
        int fingerId;
        Vector2 position;
    };
    struct Finger {
        int fingerId;
        Vector2 position;
        Vector2 previous;
        TouchPhase phase;
    };
    struct ButtonEvent {
        int code;
        bool down;
    };
    struct MouseButtonEvent {
        int button;
        bool down;
        Vector2 at;   // the mouse position queued before it
    };

    std::vector<FingerEvent> fingerQueue;
    std::vector<MouseButtonEvent> mouseQueue;
    std::vector<ButtonEvent> keyQueue;
    std::string textQueue;
    std::vector<TypedInput> typedQueue;
    std::array<bool, keyCount> queuedHeld{};   // what is held after the queued key events
    Vector2 queuedMouse;
    Vector2 queuedScroll;

    std::vector<Finger> fingers;
    std::vector<TouchPoint> frameTouches;
    Vector2 mouse;
    std::array<bool, mouseButtonCount> mouseHeld{};
    std::array<bool, mouseButtonCount> mouseDown{};
    std::array<bool, mouseButtonCount> mouseUp{};
    std::array<Vector2, mouseButtonCount> mousePressedAt{};
    std::array<bool, keyCount> keyHeld{};
    std::array<bool, keyCount> keyDown{};
    std::array<bool, keyCount> keyUp{};
    std::string frameText;
    std::vector<TypedInput> frameTyped;
    Vector2 frameScroll;
    bool hasTouchScreen = false;
};

// Static facade over the current runtime's input.
class Input final {
public:
    [[nodiscard]] static int touchCount();
    // Throws EngineError for an index out of range.
    [[nodiscard]] static TouchPoint GetTouch(int index);
    [[nodiscard]] static const std::vector<TouchPoint>& touches();
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static Vector3 mouseDownPosition(int button);
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static const std::string& inputString();
    [[nodiscard]] static const std::vector<TypedInput>& typed();
    [[nodiscard]] static Vector2 mouseScrollDelta();
    [[nodiscard]] static bool touchSupported();
};

}  // namespace Engine
