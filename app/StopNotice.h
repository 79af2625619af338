#pragma once

// How the game says why it will not start: the reason on one line of stderr ("pomvale: " and the
// reason) and, in a windowed run, the same reason in a desktop message box as well, since a game
// started from a launcher shows no terminal.

#include <cstdio>
#include <functional>
#include <string>

namespace Pomvale {

// Shows a desktop message box with that title and text, and returns once it is closed.
using DesktopMessageBox = std::function<void(const std::string& title, const std::string& text)>;

// desktop: how a windowed run shows a box; empty for a run nobody watches (headless, a screenshot).
void SayWhyItStops(std::FILE* err, const std::string& reason, const DesktopMessageBox& desktop);

// The desktop's own message box (SDL's); empty in a build without a window.
[[nodiscard]] DesktopMessageBox DesktopMessageBoxOfThisBuild();

}  // namespace Pomvale
