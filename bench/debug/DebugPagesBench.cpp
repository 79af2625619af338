// The developer panel's pages on their packaged templates: the Config page rebuilt for a set of
// balance configs of the game's size (six configs of a dozen number fields each, as the game's
// configs are), one frame of the Logs page with a full capture list, and one captured log line.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ECSGame/ECSGameTypes.h"
#include "debug/ConfigDebugView.h"
#include "debug/DebugTypes.h"
#include "debug/LogsCapturer.h"
#include "debug/LogsDebugView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "foundation/BalanceSettings.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "support/UiTestTree.h"
#include "ui/UiTypes.h"

namespace {

using namespace HalvernTools::DebugTools;

// A config of twelve numbers, as the game's configs hold (ints and floats only).
template <int N>
class BenchConfig final : public HalvernTools::BalanceSettings<BenchConfig<N>> {
public:
    int capacity = 10;
    int maxCount = 3;
    int price = 100;
    int priceStep = 15;
    int level = 1;
    int levels = 5;
    float speed = 2.5f;
    float interval = 0.1f;
    float radius = 3.0f;
    float growth = 1.15f;
    float delay = 0.25f;
    float duration = 4.0f;
};

template <int N>
void RegisterConfig(Engine::TypeRegistry& registry) {
    using C = BenchConfig<N>;
    registry.Class<C, HalvernTools::BalanceSettingsBase>("BenchConfig" + std::to_string(N), "Bench.BenchConfig" + std::to_string(N))
        .template ClosedFrom<HalvernTools::BalanceSettingsBase>()
        .Field("capacity", &C::capacity)
        .Field("maxCount", &C::maxCount)
        .Field("price", &C::price)
        .Field("priceStep", &C::priceStep)
        .Field("level", &C::level)
        .Field("levels", &C::levels)
        .Field("speed", &C::speed)
        .Field("interval", &C::interval)
        .Field("radius", &C::radius)
        .Field("growth", &C::growth)
        .Field("delay", &C::delay)
        .Field("duration", &C::duration);
}

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.assetsDir = POMVALE_ASSETS_DIR;
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        HalvernTools::RegisterFoundationTypes(registry);
        HalvernTools::RegisterUiTypes(registry);
        HalvernTools::RegisterServicesTypes(registry);
        HalvernTools::ECSGame::RegisterECSGameTypes(registry);
        RegisterDebugTypes(registry);
        RegisterConfig<0>(registry);
        RegisterConfig<1>(registry);
        RegisterConfig<2>(registry);
        RegisterConfig<3>(registry);
        RegisterConfig<4>(registry);
        RegisterConfig<5>(registry);
    };
    return options;
}

// A page made from its packaged template on a canvas, as the panel makes it.
template <class Page>
Page& MakePage(Engine::Canvas& canvas, const std::string& name) {
    Page* pageTemplate = Engine::Resources::Load<Page>(name);
    if (pageTemplate == nullptr) throw std::runtime_error("no packaged template " + name);
    return Engine::Instantiate(*pageTemplate, &canvas.transform());
}

template <int N>
void MakeConfig(const std::string& name) {
    Engine::GameObject::Create(name).AddComponent<BenchConfig<N>>();
}

void BM_ConfigPageRebuild(benchmark::State& state) {
    TestSupport::EngineFixture engine(Options());
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    MakeConfig<0>("Player");
    MakeConfig<1>("Trees");
    MakeConfig<2>("Well");
    MakeConfig<3>("Scales");
    MakeConfig<4>("General");
    MakeConfig<5>("Money");
    ConfigDebugView& page = MakePage<ConfigDebugView>(canvas, "ConfigDebugView");
    engine.StepFrame();
    std::size_t rows = 0;
    for (auto _ : state) {
        page.UpdateView();
        rows = page.configEditors.size();
        state.PauseTiming();
        engine.StepFrame();   // the rows of the previous build are destroyed at the frame's end
        state.ResumeTiming();
    }
    if (rows != 6) state.SkipWithError("the page did not build one editor per config");
    state.counters["configs"] = static_cast<double>(rows);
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
    if (kept != 80 || page.views.size() < kept) state.SkipWithError("the capture list is not full or the rows are missing");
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
