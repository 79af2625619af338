// The developer panel's pages on the program's own type list: the game scene's Config page rebuilt
// for all the game's balance configs, one frame of the Logs page (from its packaged template) with
// a full capture list, and one captured log line.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/RegisterTypes.h"
#include "debug/ConfigDebugView.h"
#include "debug/DebugPanel.h"
#include "debug/LogsCapturer.h"
#include "debug/LogsDebugView.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "support/UiTestTree.h"
#include "ui/TabView.h"
#include "PomvaleBuildPaths.h"

namespace {

using namespace HalvernTools::DebugTools;

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.assetsDir = POMVALE_ASSETS_DIR;
    options.registerTypes = [](Engine::TypeRegistry& registry) { Pomvale::RegisterProgramTypes(registry); };
    return options;
}

// A page made from its packaged template on a canvas, as the panel makes it.
template <class Page>
Page& MakePage(Engine::Canvas& canvas, const std::string& name) {
    Page* pageTemplate = Engine::Resources::Load<Page>(name);
    if (pageTemplate == nullptr) throw std::runtime_error("no packaged template " + name);
    return Engine::Instantiate(*pageTemplate, &canvas.transform());
}

// The game scene's own Config page, shown as a developer shows it: the panel open on its Config tab.
ConfigDebugView* GameConfigPage(TestSupport::EngineFixture& engine) {
    if (!engine.runtime().scenes().LoadSceneNow(1)) return nullptr;
    engine.StepFrame();
    DebugPanel* panel = DebugPanel::instance();
    if (panel == nullptr || !panel->tabView) return nullptr;
    panel->SetShown(true);
    const auto& buttons = panel->tabView->tabButtons;
    for (std::size_t tab = 0; tab < buttons.size(); ++tab) {
        if (buttons[tab] && buttons[tab]->gameObject().name() == "ConfigTabButton")
            panel->tabView->SetShownTab(static_cast<int>(tab));
    }
    engine.StepFrame();
    return ConfigDebugView::instance();
}

void BM_ConfigPageRebuild(benchmark::State& state) {
    TestSupport::EngineFixture engine(Options());
    const int silence = Engine::Log::Subscribe([](const Engine::LogEntry&) {}, true);
    ConfigDebugView* page = GameConfigPage(engine);
    if (page == nullptr) {
        state.SkipWithError("the game scene's panel has no Config page");
        Engine::Log::Unsubscribe(silence);
        return;
    }
    std::size_t editors = 0;
    std::size_t rows = 0;
    std::size_t fields = 0;
    for (auto _ : state) {
        page->UpdateView();
        state.PauseTiming();
        editors = page->configEditors.size();
        rows = 0;
        fields = 0;
        for (const auto& editor : page->configEditors) {
            rows += editor->editors.size();
            fields += editor->config->GetTypeInfo()->fields.size();
        }
        engine.StepFrame();   // the rows of the previous build are destroyed at the frame's end
        state.ResumeTiming();
    }
    if (editors != 8) state.SkipWithError("the page did not build one editor per game config");
    if (rows == 0 || rows != fields)
        state.SkipWithError("the editors do not show one row per field of the game's configs");
    state.counters["configs"] = static_cast<double>(editors);
    state.counters["rows"] = static_cast<double>(rows);
    Engine::Log::Unsubscribe(silence);
}
BENCHMARK(BM_ConfigPageRebuild)->Unit(benchmark::kMicrosecond);

void BM_LogsPageFrame(benchmark::State& state) {
    TestSupport::EngineFixture engine(Options());
    const int silence = Engine::Log::Subscribe([](const Engine::LogEntry&) {}, true);
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    LogsCapturer& capture = LogsCapturer::EnsureExists();
    for (int i = 0; i < 200; ++i) {
        Engine::Log::Info("frame %d: the well refilled to %d", i, i % 7);
        if (i % 5 == 0) Engine::Log::Error("depot %d: transfer interrupted", i);
    }
    LogsDebugView& page = MakePage<LogsDebugView>(canvas, "LogsDebugView");
    engine.StepFrame();
    const std::size_t kept = capture.capturedLogs().size();
    for (auto _ : state) page.UpdatePlaying();
    if (kept != 80 || page.views.size() < kept)
        state.SkipWithError("the capture list is not full or the rows are missing");
    state.counters["rows"] = static_cast<double>(kept);
    Engine::Log::Unsubscribe(silence);
}
BENCHMARK(BM_LogsPageFrame)->Unit(benchmark::kMicrosecond);

void BM_CapturedLogLine(benchmark::State& state) {
    TestSupport::EngineFixture engine(Options());
    const int silence = Engine::Log::Subscribe([](const Engine::LogEntry&) {}, true);
    LogsCapturer& capture = LogsCapturer::EnsureExists();
    int line = 0;
    for (auto _ : state) Engine::Log::Info("frame %d: the well refilled", ++line);
    // Every line was captured, and no more than the plain logs' first and last counts were kept.
    const auto expected = static_cast<std::size_t>(std::min<benchmark::IterationCount>(state.iterations(), 60));
    if (capture.capturedLogs().size() != expected) state.SkipWithError("the plain logs were not kept bounded");
    state.counters["kept"] = static_cast<double>(capture.capturedLogs().size());
    Engine::Log::Unsubscribe(silence);
}
BENCHMARK(BM_CapturedLogLine)->Unit(benchmark::kNanosecond);

}  // namespace
