#pragma once

// The garden's benchmarks on the window path the game runs, offscreen: the window attached to
// the engine, and one drawn frame of 1/60 s (events, the engine frame, drawing, presenting).

#include <memory>

#include <benchmark/benchmark.h>

#include "bench/game/PlayedGarden.h"
#include "engine/render/Window.h"
#include "support/EngineFixture.h"

namespace Bench {

// An offscreen window attached to the engine; none, with the benchmark skipped, when it cannot open.
inline std::unique_ptr<Engine::Window> OpenOffscreen(benchmark::State& state, TestSupport::EngineFixture& engine) {
    Engine::WindowOptions options;
    options.offscreen = true;
    options.resizable = false;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(options);
    if (window) {
        window->Attach(engine.runtime());
    } else {
        state.SkipWithError("no offscreen window");
    }
    return window;
}

inline void DrawnFrame(TestSupport::EngineFixture& engine, Engine::Window& window) {
    (void)window.PumpEvents(engine.runtime());
    engine.StepFrame(gardenFrame);
    window.Render();
    window.Present();
}

}  // namespace Bench
