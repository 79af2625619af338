#pragma once

// Desktop message boxes through SDL: an error box with one OK button, shown over the game's window
// or, before any window is open, on its own; the call waits until the player closes it. Where the
// desktop can show none (SDL's offscreen or dummy driver is in use or chosen, or no display can be
// reached) it logs one warning and returns false.

#include <string>

struct SDL_Window;

namespace Engine {

// parent: the window to show the box over; nullptr before any window is open.
bool ShowSdlMessageBox(const std::string& title, const std::string& text, SDL_Window* parent = nullptr);

}  // namespace Engine
