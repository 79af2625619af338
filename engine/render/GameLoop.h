#pragma once

// The windowed game's frame loop: events, one engine frame, drawing, presenting, pacing to the
// application's target frame rate (FramePeriod, engine/platform/Application.h). It writes each
// frame's own time, without the wait, to the runtime's TimeState.lastFrameWorkTime. It ends when
// the window closes, when the game asks to quit, or after a set number of frames, and then runs
// the quit step, so a closed window saves as the end of a headless run does.

#include <filesystem>
#include <optional>

#include "engine/runtime/Fwd.h"

namespace Engine {

class Window;

struct GameLoopOptions {
    int frames = -1;                   // -1: until the window closes or the game quits
    std::optional<float> fixedDelta;   // seconds per frame and no pacing (screenshots); none: real time
    std::filesystem::path screenshot;  // when set, the last of frames is written there as a PNG
};

struct GameLoopResult {
    int frames = 0;                    // frames stepped
    bool windowClosed = false;
    bool screenshotWritten = false;
};

GameLoopResult RunGameLoop(Runtime& runtime, Window& window, const GameLoopOptions& options);

}  // namespace Engine
