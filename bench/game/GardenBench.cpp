// The real garden in play (bench/game/PlayedGarden.h: six beds, four full-grown trees, the well
// pouring into the can), headless:
//   GardenFrame: one whole frame of the engine, every controller, view controller and scene
//     component (depots, flights, the gardener's scan, the beds' and trees' frames, the UI);
//   GardenSave: the quit step's save of that world to SaveWorld.dat in the data folder (the name-
//     keyed form of the store, written atomically: temporary file, flush to the disk, rename);
//   GardenLoad: the start-up's load of that file (read, schema matched by names, store rebuilt).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/game/PlayedGarden.h"
#include "engine/entities/EntityStore.h"
#include "ECSGame/ECSUtils.h"
#include "game/PomvaleRoot.h"
#include "support/EngineFixture.h"

namespace {

struct Garden {
    TestSupport::EngineFixture engine{Bench::GardenOptions()};
    std::string missing = Bench::PlayGarden(engine, [this] { engine.StepFrame(Bench::gardenFrame); });

    // Whether it is in play; otherwise the benchmark is skipped with the reason.
    bool Ready(benchmark::State& state) const {
        if (!missing.empty()) state.SkipWithError(missing.c_str());
        return missing.empty();
    }
};

void GardenFrame(benchmark::State& state) {
    Garden garden;
    if (!garden.Ready(state)) return;
    for (auto _ : state) {
        garden.engine.clock().AdvanceSeconds(Bench::gardenFrame);
        garden.engine.StepFrame(Bench::gardenFrame);
    }
    state.counters["entities"] = static_cast<double>(HalvernTools::ECSGame::ECSUtils::manager().EntityCount());
}
BENCHMARK(GardenFrame)->Unit(benchmark::kMicrosecond);

void GardenSave(benchmark::State& state) {
    Garden garden;
    if (!garden.Ready(state)) return;
    Pomvale::PomvaleRoot& root = *Pomvale::PomvaleRoot::instance();
    for (auto _ : state) root.Save();
    const std::filesystem::path file = garden.engine.dataDir() / "SaveWorld.dat";
    std::error_code ignored;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file, ignored));
}
BENCHMARK(GardenSave)->Unit(benchmark::kMicrosecond);

void GardenLoad(benchmark::State& state) {
    Garden garden;
    if (!garden.Ready(state)) return;
    Pomvale::PomvaleRoot& root = *Pomvale::PomvaleRoot::instance();
    root.Save();
    for (auto _ : state) {
        if (!root.Load()) {
            state.SkipWithError("the garden's save does not load");
            return;
        }
    }
}
BENCHMARK(GardenLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
