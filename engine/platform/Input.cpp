/*
 * Collects device events between frames and turns them, once per frame, into a snapshot that game
 * code reads. The Queue methods record what arrived, and BeginFrame replays it in arrival order
 * over the held state, derives presses and releases from the changes, and empties the queues.
 * Events queued in the middle of a frame therefore show up only after the next BeginFrame. The
 * static functions at the end forward to the InputState of the current PlatformState, so they need
 * one to be installed.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Errors.h"
#include "engine/platform/PlatformState.h"

namespace Engine {
namespace {

int KeyIndex(KeyCode key) noexcept { return static_cast<int>(key); }

}  // namespace

void InputState::QueueFingerDown(int fingerId, Vector2 position) {
    fingerQueue.push_back({FingerEvent::Kind::Down, fingerId, position});
}
void InputState::QueueFingerMove(int fingerId, Vector2 position) {
    fingerQueue.push_back({FingerEvent::Kind::Move, fingerId, position});
}
void InputState::QueueFingerUp(int fingerId, Vector2 position) {
    fingerQueue.push_back({FingerEvent::Kind::Up, fingerId, position});
}
// Only the latest position is kept, so several moves within a frame collapse into one.
void InputState::QueueMouseMove(Vector2 position) { queuedMouse = position; }
void InputState::QueueMouseButton(int button, bool down) {
    // The event copies the pointer position queued so far, so a move that belongs to a click has
    // to be queued before it. Buttons outside 0 to 2 are dropped here, which lets BeginFrame index
    // its arrays without a check.
    if (button >= 0 && button < mouseButtonCount) mouseQueue.push_back({button, down, queuedMouse});
}
void InputState::QueueKey(KeyCode key, bool down) {
    const int index = KeyIndex(key);
    // Index 0 is KeyCode::None. Refusing it and everything from 512 up keeps the array accesses
    // here and in BeginFrame within range.
    if (index <= 0 || index >= keyCount) return;
    keyQueue.push_back({index, down});
    // queuedHeld runs ahead of keyHeld: it reflects the events queued so far, not the current
    // frame. A second down without an up between adds no typed entry.
    const bool wasHeld = queuedHeld[static_cast<std::size_t>(index)];
    queuedHeld[static_cast<std::size_t>(index)] = down;
    // Runs after queuedHeld is updated, so a press of LeftControl is itself recorded with control
    // set.
    if (down && !wasHeld) QueueKeyRepeat(key);
}
void InputState::QueueKeyRepeat(KeyCode key) {
    const int index = KeyIndex(key);
    if (index <= 0 || index >= keyCount) return;
    // Modifiers are read while queuing, not in BeginFrame: Control down, C down, Control up within
    // one frame still records C with control true.
    const auto held = [this](KeyCode modifier) { return queuedHeld[static_cast<std::size_t>(KeyIndex(modifier))]; };
    typedQueue.push_back({key,
                          {},
                          held(KeyCode::LeftControl) || held(KeyCode::RightControl),
                          held(KeyCode::LeftShift) || held(KeyCode::RightShift)});
}
void InputState::QueueText(const std::string& text) {
    if (text.empty()) return;
    // Text is stored twice: joined for inputString, and as its own typed entry so its order among
    // the key presses is kept.
    textQueue += text;
    typedQueue.push_back({KeyCode::None, text, false, false});
}
void InputState::QueueScroll(Vector2 delta) {
    // A broken reading turns nothing.
    if (std::isfinite(delta.x) && std::isfinite(delta.y)) queuedScroll += delta;
}

void InputState::BeginFrame() {
    // Fingers that ended last frame are gone; the others start this frame as stationary.
    std::erase_if(fingers, [](const Finger& finger) {
        return finger.phase == TouchPhase::Ended || finger.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : fingers) {
        // Set once before the replay, so the delta spans the whole frame: a finger at x 10 that
        // moves to 14 and then 20 reports 10.
        finger.previous = finger.position;
        finger.phase = TouchPhase::Stationary;
    }
    for (const FingerEvent& event : fingerQueue) {
        auto found = std::find_if(fingers.begin(), fingers.end(),
                                  [&event](const Finger& finger) { return finger.fingerId == event.fingerId; });
        switch (event.kind) {
            case FingerEvent::Kind::Down:
                if (found == fingers.end()) {
                    fingers.push_back({event.fingerId, event.position, event.position, TouchPhase::Began});
                } else {
                    // A finger already in the list keeps its single entry; a repeated Down only
                    // updates the position.
                    found->position = event.position;
                }
                break;
            case FingerEvent::Kind::Move:
                if (found != fingers.end()) {
                    found->position = event.position;
                    // Only a stationary finger becomes Moved, so one that went down this frame
                    // still reports Began even if it has moved since.
                    if (found->phase == TouchPhase::Stationary) found->phase = TouchPhase::Moved;
                }
                break;
            case FingerEvent::Kind::Up:
                // An Up for an unknown finger is ignored. When Down and Up arrive in the same
                // frame, the finger is reported once, as Ended.
                if (found != fingers.end()) {
                    found->position = event.position;
                    found->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    fingerQueue.clear();
    // touches() hands out a reference to this vector, so its contents change here and references
    // to its elements do not outlast the frame.
    frameTouches.clear();
    for (const Finger& finger : fingers) {
        frameTouches.push_back({finger.fingerId, finger.position, finger.position - finger.previous, finger.phase});
    }

    mouse = queuedMouse;
    mouseDown.fill(false);
    mouseUp.fill(false);
    for (const MouseButtonEvent& event : mouseQueue) {
        const auto index = static_cast<std::size_t>(event.button);
        // Each event is compared with the state left by the one before it. A click that goes down
        // and up within one frame sets both mouseDown and mouseUp and leaves mouseHeld false.
        if (event.down && !mouseHeld[index]) {
            mouseDown[index] = true;
            // Written only on a press, so it keeps an old position in other frames;
            // mouseDownPosition checks mouseDown before using it.
            mousePressedAt[index] = event.at;
        }
        if (!event.down && mouseHeld[index]) mouseUp[index] = true;
        mouseHeld[index] = event.down;
    }
    mouseQueue.clear();

    keyDown.fill(false);
    keyUp.fill(false);
    for (const ButtonEvent& event : keyQueue) {
        const auto index = static_cast<std::size_t>(event.code);
        if (event.down && !keyHeld[index]) keyDown[index] = true;
        if (!event.down && keyHeld[index]) keyUp[index] = true;
        keyHeld[index] = event.down;
    }
    keyQueue.clear();
    frameText = std::move(textQueue);
    // A moved-from string has unspecified contents, so it is cleared explicitly; the same goes for
    // typedQueue below.
    textQueue.clear();
    frameTyped = std::move(typedQueue);
    typedQueue.clear();
    frameScroll = queuedScroll;
    // The wheel sum starts again at zero, otherwise one turn would be reported in every later
    // frame.
    queuedScroll = Vector2::zero;
}

Vector3 InputState::mouseDownPosition(int button) const noexcept {
    // This check also turns away buttons out of range, so the array access below needs none of its
    // own.
    if (!GetMouseButtonDown(button)) return mousePosition();
    const Vector2 at = mousePressedAt[static_cast<std::size_t>(button)];
    return {at.x, at.y, 0.0f};
}
bool InputState::GetMouseButton(int button) const noexcept {
    return button >= 0 && button < mouseButtonCount && mouseHeld[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const noexcept {
    return button >= 0 && button < mouseButtonCount && mouseDown[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const noexcept {
    return button >= 0 && button < mouseButtonCount && mouseUp[static_cast<std::size_t>(button)];
}
bool InputState::GetKey(KeyCode key) const noexcept {
    const int index = KeyIndex(key);
    return index > 0 && index < keyCount && keyHeld[static_cast<std::size_t>(index)];
}
bool InputState::GetKeyDown(KeyCode key) const noexcept {
    const int index = KeyIndex(key);
    return index > 0 && index < keyCount && keyDown[static_cast<std::size_t>(index)];
}
bool InputState::GetKeyUp(KeyCode key) const noexcept {
    const int index = KeyIndex(key);
    return index > 0 && index < keyCount && keyUp[static_cast<std::size_t>(index)];
}
bool InputState::anyKey() const noexcept {
    // Looks at what is held after the replay, so a key pressed and released within the same frame
    // does not count.
    return std::any_of(keyHeld.begin(), keyHeld.end(), [](bool held) { return held; }) ||
           std::any_of(mouseHeld.begin(), mouseHeld.end(), [](bool held) { return held; });
}

namespace {
InputState& State() { return *PlatformState::Current().input; }
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches().size()); }
TouchPoint Input::GetTouch(int index) {
    const auto& touches = State().touches();
    // The index is a place in this frame's list, not a fingerId: with two touches, 0 and 1 are
    // accepted and 2 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw EngineError("Input.GetTouch: index " + std::to_string(index) + " out of range");
    }
    return touches[static_cast<std::size_t>(index)];
}
const std::vector<TouchPoint>& Input::touches() { return State().touches(); }
Vector3 Input::mousePosition() { return State().mousePosition(); }
Vector3 Input::mouseDownPosition(int button) { return State().mouseDownPosition(button); }
bool Input::GetMouseButton(int button) { return State().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
const std::string& Input::inputString() { return State().inputString(); }
const std::vector<TypedInput>& Input::typed() { return State().typed(); }
Vector2 Input::mouseScrollDelta() { return State().mouseScrollDelta(); }
bool Input::touchSupported() { return State().touchSupported(); }

}  // namespace Engine
