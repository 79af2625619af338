// The real garden drawn offscreen at 540 x 960 on this machine's GL (software on the build
// machines), through the window path the game runs:
//   GardenRenderFrame: one whole frame of the garden in play (bench/game/PlayedGarden.h: six beds,
//     four full-grown trees, the well pouring into the can): events, the engine frame, our draw
//     lists, GL submission and drawing, presenting. Counters split the time.
//   GardenStartToFirstFrame: from nothing to the first drawn frame of the main menu over the
//     garden, as `pomvale` starts: the program's type list, the engine, the window with its GL
//     context and the renderer, the boot scene and the garden it loads, the frames up to the first
//     one of the garden, drawn and read back. Each start is timed on its own, on a machine whose
//     CPU speed the developer tools have not calibrated yet (a fresh data folder): the start must
//     not wait for a calibration.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/game/PlayedGarden.h"
#include "bench/render/OffscreenGarden.h"
#include "debug/DebugPerformanceSettings.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneService.h"
#include "support/EngineFixture.h"

namespace {

void GardenRenderFrame(benchmark::State& state) {
    TestSupport::EngineFixture engine(Bench::GardenOptions());
    std::unique_ptr<Engine::Window> window = Bench::OpenOffscreen(state, engine);
    if (!window) return;
    const auto frame = [&engine, &window] { Bench::DrawnFrame(engine, *window); };
    const std::string missing = Bench::PlayGarden(engine, frame);
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    double sceneBuild = 0.0;
    double uiBuild = 0.0;
    double submit = 0.0;
    for (auto _ : state) {
        engine.clock().AdvanceSeconds(Bench::gardenFrame);
        frame();
        const Engine::RenderStats& stats = window->renderStats();
        sceneBuild += stats.sceneBuildMs;
        uiBuild += stats.uiBuildMs;
        submit += stats.submitMs;
    }
    const auto frames = static_cast<double>(state.iterations());
    const Engine::RenderStats& last = window->renderStats();
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["scene_list_ms"] = sceneBuild / frames;
    state.counters["ui_list_ms"] = uiBuild / frames;
    state.counters["gl_submit_ms"] = submit / frames;
    state.counters["meshes"] = last.meshInstances;
    state.counters["draw_calls"] = last.drawCalls;
}
BENCHMARK(GardenRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void GardenStartToFirstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double firstStartMs = -1.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        TestSupport::EngineFixture engine(Bench::GardenOptions());
        std::unique_ptr<Engine::Window> window = Bench::OpenOffscreen(state, engine);
        if (!window) return;
        if (!engine.runtime().scenes().LoadSceneNow(0)) {
            state.SkipWithError("the boot scene does not load");
            return;
        }
        // The boot scene's frame ends with the garden loaded; the next one is the garden's first.
        for (int i = 0; i < 2; ++i) {
            (void)window->PumpEvents(engine.runtime());
            engine.StepFrame(Bench::gardenFrame);
            window->Render();
            if (i == 0) window->Present();
        }
        const std::vector<std::uint8_t> pixels = window->ReadPixels();
        benchmark::DoNotOptimize(pixels.data());
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        if (HalvernTools::DebugTools::DebugPerformanceLocalSettings::instance().CPUSpeedKnown()) {
            state.SkipWithError(
                "the CPU speed was known after the start: it was calibrated, or not unknown to begin with");
            return;
        }
        if (firstStartMs < 0.0) firstStartMs = total * 1000.0;
        state.SetIterationTime(total);
    }
    // The process's first start also loads the GL driver and reads the font files from disk.
    state.counters["first_start_ms"] = firstStartMs;
}
BENCHMARK(GardenStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
