// The real garden in play (bench/game/PlayedGarden.h: six beds, four full-grown trees, the well
// pouring into the can), headless:
//   GardenFrame: one whole frame of the engine, every controller, view controller and scene
//     component (depots, flights, the gardener's scan, the beds' and trees' frames, the UI);
//   GardenSave: the quit step's save of that world to SaveWorld.dat in the data folder (the name-
//     keyed form of the store, written atomically: temporary file, flush to the disk, rename);
//   GardenLoad: the start-up's load of that file (read, schema matched by names, store rebuilt);
//   GardenPoses: every animator of the garden for one frame (state machine, clips and blends
//     onto the figures' parts), the gardener walking at full speed and the seller dancing, the
//     way the frame step runs them. Target: under 20 us a frame.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ECSGame/ECSUtils.h"
#include "bench/game/PlayedGarden.h"
#include "engine/animation/Animator.h"
#include "engine/entities/EntityStore.h"
#include "engine/runtime/Runtime.h"
#include "game/PomvaleRoot.h"
#include "game/player/CharacterView.h"
#include "game/player/PlayerCharacter.h"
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

void GardenPoses(benchmark::State& state) {
    Garden garden;
    if (!garden.Ready(state)) return;
    const std::vector<Engine::Animator*> animators = garden.engine.runtime().FindObjectsOfType<Engine::Animator>();
    Engine::Animator* gardener = Pomvale::PlayerCharacter::instance()->view->animator.Get();
    Engine::Animator* seller = nullptr;
    for (Engine::Animator* animator : animators) seller = animator != gardener ? animator : seller;
    if (gardener == nullptr || seller == nullptr) {
        state.SkipWithError("the garden has no gardener's or seller's animator");
        return;
    }
    gardener->SetFloat("MoveSpeed", 1.0f);
    gardener->SetTrigger("Move");
    for (auto _ : state) {
        // A new dance as soon as the last one is over, as after every purchase.
        if (!seller->GetCurrentAnimatorStateInfo(0).IsName("Dance")) seller->SetTrigger("Dance");
        for (Engine::Animator* animator : animators) animator->Update(Bench::gardenFrame);
    }
    if (!gardener->GetCurrentAnimatorStateInfo(0).IsName("Move")) state.SkipWithError("the gardener does not walk");
    state.counters["animators"] = static_cast<double>(animators.size());
}
BENCHMARK(GardenPoses)->Unit(benchmark::kMicrosecond);

}  // namespace
