#pragma once

// Waiting steps for the game's awaitable routines: a wait that reports its progress every frame,
// fire-and-forget delayed actions and a frame counter. Everything runs on the main thread, through
// the engine's frame scheduler (engine/tasks/FrameScheduler.h). A failure inside a delayed action is
// not thrown to the caller: it reaches the engine log (Log::Exception) when the action runs.

#include <functional>

#include "engine/tasks/Task.h"

namespace HalvernTools {

class AsyncUtils final {
public:
    // Reports onProgress(elapsed / duration) once a frame, starting at 0 inside the call, each later
    // report after a frame end with that frame's delta added (unscaled when realTime), then reports 1
    // and completes. A duration of 0 or less reports only 1, inside the call. An empty onProgress
    // faults the task (ArgumentError).
    [[nodiscard]] static Engine::Task<void> SecondsWithProgress(float duration, std::function<void(float)> onProgress,
                                                                bool realTime = false);

    // Fire-and-forget: run action (when not empty) after duration seconds of scaled time (standing
    // still while the game is paused), of real time, at the end of the current frame, or after
    // FramesCount(frames).
    static void ExecuteAfter(float duration, std::function<void()> action);
    static void ExecuteAfterRealTime(float duration, std::function<void()> action);
    static void ExecuteNextFrame(std::function<void()> action);
    static void ExecuteAfterFrames(int frames, std::function<void()> action);

    // Completes after that many end-of-frame waits; zero or less completes inside the call.
    [[nodiscard]] static Engine::Task<void> FramesCount(int frames);

    // Outside release builds (BuildMode) waits HVNSettings' simulatedInternetDelay in real seconds;
    // in a release build completes at once.
    [[nodiscard]] static Engine::Task<void> SimulateInternetDelayIfDebug();
};

}  // namespace HalvernTools
