// One loop step of the garden game's root with its 17 controllers, mid-game: a level being played,
// 40 beds, 39 of them planted, and the framework's records around them.

#include <benchmark/benchmark.h>

#include "ECSGame/GameRoot.h"
#include "game/beds/PlantSlotsController.h"
#include "game/levels/PomvaleLevelsController.h"
#include "game/plants/PlantsController.h"
#include "tests/game/GameFixture.h"

namespace {

void BM_PomvaleRootStep17Controllers40Beds(benchmark::State& state) {
    GameTests::GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot(
        [](Pomvale::PomvaleRoot& made) { made.runningType = HalvernTools::ECSGame::GameRunningType::Manual; });
    for (int i = 0; i < 39; ++i) {
        const auto beds = root.slots->GetSlots();
        root.plants->CreatePlant(Pomvale::PlantType::AppleTree, beds.back());
        root.slots->CreateSlot();
    }
    root.levels->Play();
    if (root.controllers().size() != 17) state.SkipWithError("expected the game's 17 controllers");
    if (root.slots->Count() != 40) state.SkipWithError("expected 40 beds");

    for (auto _ : state) root.UpdateManual(1.0f / 60.0f);
}
BENCHMARK(BM_PomvaleRootStep17Controllers40Beds)->Unit(benchmark::kMicrosecond);

}  // namespace
