#pragma once

// Turns SDL's window events into the engine's per-frame input, screen and life cycle:
//   - the mouse (buttons 0 left, 1 right, 2 middle; the UI reads the left one as pointer -1) and
//     touches (fingers numbered from 0 in the order they go down, a number reused once free),
//     positions in drawable pixels with the origin at the bottom left;
//   - keys held and released, a held key's repeats as presses for text fields, and typed text;
//   - the mouse wheel's turn (flipped back when the desktop reports it reversed);
//   - the window's drawable size as the screen size (orientation follows it);
//   - losing the focus as the background step (true), regaining it as the background step (false),
//     each only on a change;
//   - closing the window (or the desktop asking the program to quit) as a close request.
// Backend code: only the window uses it. Main thread only.

#include <cstdint>
#include <map>

#include <SDL2/SDL.h>

#include "engine/platform/Input.h"
#include "engine/runtime/Fwd.h"

namespace Engine {

struct SdlWindowMetrics {
    std::uint32_t windowId = 0;
    int windowWidth = 1;      // the desktop's units, as mouse events count
    int windowHeight = 1;
    int drawableWidth = 1;    // pixels
    int drawableHeight = 1;
};

class SdlEventTranslator final {
public:
    // Applies one event to the runtime; true when it asks the window to close.
    bool Handle(const SDL_Event& event, Runtime& runtime, const SdlWindowMetrics& metrics);
    // Sets the runtime's screen from the drawable size (and its orientation from the shape).
    static void ApplyScreenSize(Runtime& runtime, const SdlWindowMetrics& metrics);
    // KeyCode::None for keys the engine does not name.
    [[nodiscard]] static KeyCode MapKey(SDL_Keycode key) noexcept;

private:
    int FingerNumber(SDL_FingerID finger, bool down);
    void ReleaseFinger(SDL_FingerID finger);

    std::map<SDL_FingerID, int> fingers;
    bool inBackground = false;
};

}  // namespace Engine
