#include "engine/render/GameLoop.h"

#include <chrono>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

GameLoopResult RunGameLoop(Runtime& runtime, Window& window, const GameLoopOptions& options) {
    GameLoopResult result;
    window.Attach(runtime);
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    while (options.frames < 0 || result.frames < options.frames) {
        const Clock::time_point frameStart = Clock::now();
        if (!window.PumpEvents(runtime)) {
            result.windowClosed = true;
            break;
        }
        float delta = 0.0f;
        if (options.fixedDelta) {
            delta = *options.fixedDelta;
        } else {
            const Clock::time_point now = Clock::now();
            // The whole real time: the runtime caps what a stall adds to scaled time (Time.h).
            delta = static_cast<float>(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        runtime.StepFrame(delta);
        ++result.frames;
        window.Render();
        const bool lastFrame = options.frames >= 0 && result.frames == options.frames;
        if (lastFrame && !options.screenshot.empty())
            result.screenshotWritten = window.SaveScreenshot(options.screenshot);
        window.Present();
        // What the frame took of its period, for work that fills what is left of it.
        runtime.time().lastFrameWorkTime = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (runtime.quitWasRequested()) break;
        if (!options.fixedDelta) {
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(FramePeriod(runtime.application().targetFrameRate)));
            deadline += period;
            const Clock::time_point now = Clock::now();
            // Behind by more than a frame: start counting again from now rather than rushing.
            if (deadline + period < now) deadline = now;
            std::this_thread::sleep_until(deadline);
        }
    }
    runtime.Quit();
    return result;
}

}  // namespace Engine
