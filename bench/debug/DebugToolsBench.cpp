// The developer tools' per-frame costs in the running garden: the budget manager's template check
// over every live object of the garden, a frame of the garden with the manager running and its
// pages closed (with the allocations such a frame makes), and one reading of each CPU reader (the
// machine's counters, and every process of the machine).

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "debug/CPUAndroid.h"
#include "debug/CPUPC.h"
#include "debug/DebugPerformanceSettings.h"
#include "debug/PerformanceBudgetManager.h"
#include "debug/PerformanceTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "foundation/BuildMode.h"
#include "tests/app/GameSceneOptions.h"

namespace {

std::atomic<std::int64_t> allocations{0};

}  // namespace

// Counts every allocation of the process, so a benchmark can report them per iteration. The
// compiler cannot see that the matching deletes below free what this new took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using namespace HalvernTools::DebugTools;

// The game's first scene loaded headless and stepped into the garden, every live object marked as
// an instance of a budgeted template (one template per root object's name, all within budget), and
// the budget manager tracking.
struct Garden {
    TestSupport::EngineFixture engine{AppTests::GameSceneOptions()};
    int marked = 0;

    Garden() {
        if (!engine.runtime().scenes().LoadSceneNow(0))
            throw std::runtime_error("the game's first scene does not load");
        engine.StepFrames(10);
        HalvernTools::BuildModeSettings::instance()._mode = HalvernTools::BuildModeType::Develop;
        DebugPerformanceSettings& settings = DebugPerformanceSettings::instance();
        for (Engine::GameObject* object : engine.runtime().AllGameObjects()) {
            if (!object->activeInHierarchy()) continue;
            const std::string name = object->transform().root().gameObject().name();
            // Added enabled, so counted under no name at first: switching it off and on recounts it.
            auto& marker = object->AddComponent<PerformanceTemplate>();
            marker.SetEnabled(false);
            marker.templateName = name;
            marker.SetEnabled(true);
            ++marked;
            if (settings.GetBudget(name) == 0) settings.templatesBudget.push_back({name, 100000, 0});
        }
        settings.performanceBudgetTracking = true;
        (void)PerformanceBudgetManager::instance();
        engine.StepFrames(2);
    }
};

void BM_BudgetCheckOfTheGardensLiveObjects(benchmark::State& state) {
    Garden garden;
    PerformanceBudgetManager& manager = PerformanceBudgetManager::instance();
    for (auto _ : state) {
        // Every iteration is a check pass, not the countdown between two.
        manager.remainingToCheckTemplates = 0.0f;
        manager.CheckBudgets(1.0f / 60.0f);
    }
    state.counters["liveObjects"] = garden.marked;
    state.counters["templates"] = static_cast<double>(PerformanceTemplate::shownCounts().size());
    if (manager.templatesBudgetExceededErrorWritten)
        state.SkipWithError("a budget was exceeded: the check measured an error path");
}
BENCHMARK(BM_BudgetCheckOfTheGardensLiveObjects);

void BM_GardenFrameWithPagesClosed(benchmark::State& state) {
    Garden garden;
    DebugPerformanceSettings::instance().performanceBudgetTracking = false;
    // The manager and its markers alone: their frame steps with tracking off.
    PerformanceBudgetManager& manager = PerformanceBudgetManager::instance();
    garden.engine.StepFrames(5);
    std::int64_t counted = 0;
    for (auto _ : state) {
        const std::int64_t before = allocations.load(std::memory_order_relaxed);
        manager.gameObject().GetComponent<CPUTimeMeasuringFirstComponent>()->FrameBegins();
        manager.Update();
        manager.gameObject().GetComponent<CPUTimeMeasuringLastComponent>()->FrameEnds();
        counted += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    if (counted != 0) state.SkipWithError("the debug tools allocate per frame while their pages are closed");
}
BENCHMARK(BM_GardenFrameWithPagesClosed);

void BM_ReadProcStat(benchmark::State& state) {
    CPUAndroid reader;
    int known = 0;
    for (auto _ : state) known += reader.Read().state == CpuReading::State::Known ? 1 : 0;
    if (known == 0) state.SkipWithError("/proc/stat gave no reading");
}
BENCHMARK(BM_ReadProcStat);

void BM_ReadEveryProcessStat(benchmark::State& state) {
    CPUPC reader;
    double now = 0.0;
    int read = 0;
    for (auto _ : state) {
        now += 1.0;
        read += reader.Read(CPUPC::defaultPath, now).state != CpuReading::State::Failed ? 1 : 0;
    }
    if (read == 0) state.SkipWithError("no process of /proc could be read");
}
BENCHMARK(BM_ReadEveryProcessStat);

}  // namespace
