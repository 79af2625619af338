// The developer panel's cost in the running garden, drawn offscreen at 540 x 960 through the window
// path the game runs: one frame of the garden in play (bench/game/PlayedGarden.h) with the panel
// closed, and with the panel open on each of its tabs. Times are the process's processor time, the
// GL driver's threads included (on a software driver they draw every pixel), which is what the
// game costs the machine. Each benchmark first times frames with the panel closed in the same
// process ("closed_cpu_ms"), so "vs_closed" compares like with like on a busy machine.

#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/game/PlayedGarden.h"
#include "bench/render/OffscreenGarden.h"
#include "debug/DebugPanel.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Window.h"
#include "support/EngineFixture.h"
#include "ui/TabView.h"

namespace {

using HalvernTools::DebugTools::DebugPanel;

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void PanelFrame(benchmark::State& state, const std::string& tab) {
    TestSupport::EngineFixture engine(Bench::GardenOptions());
    std::unique_ptr<Engine::Window> window = Bench::OpenOffscreen(state, engine);
    if (!window) return;
    const auto frame = [&engine, &window] {
        engine.clock().AdvanceSeconds(Bench::gardenFrame);
        Bench::DrawnFrame(engine, *window);
    };
    const std::string missing = Bench::PlayGarden(engine, frame);
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    DebugPanel* panel = DebugPanel::instance();
    if (panel == nullptr || !panel->tabView) {
        state.SkipWithError("the garden has no panel");
        return;
    }
    const auto timed = [&frame](int frames) {
        const double start = ProcessCpuMs();
        for (int i = 0; i < frames; ++i) frame();
        return (ProcessCpuMs() - start) / frames;
    };
    for (int i = 0; i < 30; ++i) frame();
    const double closedMs = timed(120);
    if (!tab.empty()) {
        panel->SetShown(true);
        bool found = false;
        const auto& buttons = panel->tabView->tabButtons;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] && buttons[i]->gameObject().name() == tab + "TabButton") {
                panel->tabView->SetShownTab(static_cast<int>(i));
                found = true;
            }
        }
        if (!found) {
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
