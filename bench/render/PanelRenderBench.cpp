// The developer panel's cost in the running garden, drawn offscreen at 540 x 960 through the window
// path the game runs: one frame of the garden in play (bench/game/PlayedGarden.h) with the panel
// closed, and with the panel open on each of its tabs. Times are the process's processor time, the
// GL driver's threads included (on a software driver they draw every pixel), which is what the
// game costs the machine. Each benchmark first times frames with the panel closed in the same
// process ("closed_cpu_ms"), so "vs_closed" compares like with like on a busy machine.
//   PerformancePageCalibration/N: the game's own loop, paced to its target rate (60 a second), with
//     a script that keeps every frame busy for N ms more (a heavier game, or a slower machine), the
//     panel open on its common tab, then on the Performance tab on a machine whose CPU speed is not
//     known yet, so that the page calibrates it over frames: the frame rate before the page shows
//     ("fps_before") and while it calibrates ("fps_calibrating"), the longest frame meanwhile and
//     how long the calibration took.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/game/PlayedGarden.h"
#include "bench/render/OffscreenGarden.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPerformanceSettings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GameLoop.h"
#include "engine/render/Window.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "ui/TabView.h"

namespace {

using HalvernTools::DebugTools::DebugPanel;

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Shows the tab of that name; false when the panel has none.
bool ShowTab(DebugPanel& panel, const std::string& tab) {
    const auto& buttons = panel.tabView->tabButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] && buttons[i]->gameObject().name() == tab + "TabButton") {
            panel.tabView->SetShownTab(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// The garden in play on the window (bench/game/PlayedGarden.h) with its panel; none, with the
// benchmark skipped, when something is missing.
DebugPanel* PlayWithPanel(benchmark::State& state, TestSupport::EngineFixture& engine, Engine::Window& window) {
    const std::string missing = Bench::PlayGarden(engine, [&engine, &window] {
        engine.clock().AdvanceSeconds(Bench::gardenFrame);
        Bench::DrawnFrame(engine, window);
    });
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return nullptr;
    }
    DebugPanel* panel = DebugPanel::instance();
    if (panel == nullptr || !panel->tabView) {
        state.SkipWithError("the garden has no panel");
        return nullptr;
    }
    return panel;
}

void PanelFrame(benchmark::State& state, const std::string& tab) {
    TestSupport::EngineFixture engine(Bench::GardenOptions());
    std::unique_ptr<Engine::Window> window = Bench::OpenOffscreen(state, engine);
    if (!window) return;
    DebugPanel* panel = PlayWithPanel(state, engine, *window);
    if (panel == nullptr) return;
    const auto frame = [&engine, &window] {
        engine.clock().AdvanceSeconds(Bench::gardenFrame);
        Bench::DrawnFrame(engine, *window);
    };
    const auto timed = [&frame](int frames) {
        const double start = ProcessCpuMs();
        for (int i = 0; i < frames; ++i) frame();
        return (ProcessCpuMs() - start) / frames;
    };
    for (int i = 0; i < 30; ++i) frame();
    const double closedMs = timed(120);
    if (!tab.empty()) {
        panel->SetShown(true);
        if (!ShowTab(*panel, tab)) {
            state.SkipWithError(("the panel has no tab " + tab).c_str());
            return;
        }
        for (int i = 0; i < 30; ++i) frame();
    }
    const double start = ProcessCpuMs();
    for (auto _ : state) frame();
    const double openMs = (ProcessCpuMs() - start) / static_cast<double>(state.iterations());
    const Engine::RenderStats& stats = window->renderStats();
    state.counters["closed_cpu_ms"] = closedMs;
    state.counters["cpu_ms"] = openMs;
    state.counters["vs_closed"] = openMs / closedMs;
    state.counters["ui_items"] = stats.uiItems;
    state.counters["ui_list_ms"] = stats.uiBuildMs;
}

// Keeps the thread busy for busyMs of every frame step.
class BusyScript final : public Engine::Component {
public:
    double busyMs = 0.0;
    void Update() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(busyMs);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

void PerformancePageCalibration(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    using HalvernTools::DebugTools::DebugPerformanceLocalSettings;
    constexpr int framesBefore = 120;
    double fpsBefore = 0.0;
    double fpsCalibrating = 0.0;
    double longestMs = 0.0;
    double calibrationSeconds = 0.0;
    for (auto _ : state) {
        TestSupport::EngineFixture engine(Bench::GardenOptions());
        std::unique_ptr<Engine::Window> window = Bench::OpenOffscreen(state, engine);
        if (!window) return;
        DebugPanel* panel = PlayWithPanel(state, engine, *window);
        if (panel == nullptr) return;
        Engine::GameObject::Create("Busy").AddComponent<BusyScript>().busyMs = static_cast<double>(state.range(0));
        DebugPerformanceLocalSettings::instance().cpuSpeed = -1.0;
        panel->SetShown(true);
        if (!ShowTab(*panel, "common")) {
            state.SkipWithError("the panel has no common tab");
            return;
        }
        std::vector<Clock::time_point> ends;   // of every frame's engine step
        int shownAt = -1;
        int calibratedAt = -1;
        bool noTab = false;
        Engine::Runtime& runtime = engine.runtime();
        runtime.AddSystem(Engine::FramePhase::Late, [&] {
            ends.push_back(Clock::now());
            const int frame = static_cast<int>(ends.size());
            if (frame == framesBefore) {
                shownAt = frame;
                noTab = !ShowTab(*panel, "Performance");
            } else if (shownAt > 0 && calibratedAt < 0 && DebugPerformanceLocalSettings::instance().CPUSpeedKnown()) {
                calibratedAt = frame;
            }
            if (noTab || (calibratedAt > 0 && frame >= calibratedAt + 10) || frame > 6000) runtime.RequestQuit();
        });
        Engine::RunGameLoop(runtime, *window, {});
        if (noTab || calibratedAt < 0) {
            state.SkipWithError(noTab ? "the panel has no Performance tab" : "the calibration never ended");
            return;
        }
        const auto seconds = [&ends](int from, int to) {
            return std::chrono::duration<double>(ends[static_cast<std::size_t>(to - 1)] -
                                                 ends[static_cast<std::size_t>(from - 1)])
                .count();
        };
        // From the tenth frame on: the loop's first frames catch up with the garden's set-up.
        fpsBefore = (framesBefore - 10) / seconds(10, framesBefore);
        calibrationSeconds = seconds(shownAt, calibratedAt);
        fpsCalibrating = (calibratedAt - shownAt) / calibrationSeconds;
        for (int frame = shownAt + 1; frame <= calibratedAt; ++frame)
            longestMs = std::max(longestMs, 1000.0 * seconds(frame - 1, frame));
        state.SetIterationTime(calibrationSeconds);
    }
    state.counters["fps_before"] = fpsBefore;
    state.counters["fps_calibrating"] = fpsCalibrating;
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["calibration_s"] = calibrationSeconds;
}
BENCHMARK(PerformancePageCalibration)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void Register() {
    for (const char* tab : {"", "HC", "ECS", "Config", "Logs", "common", "Performance", "ChromaKey", "Ads"}) {
        const std::string name = std::string("PanelFrame/") + (*tab == '\0' ? "closed" : tab);
        benchmark::RegisterBenchmark(name.c_str(), [tab](benchmark::State& state) { PanelFrame(state, tab); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->MinTime(2.0);
    }
}

const int registered = (Register(), 0);

}  // namespace
