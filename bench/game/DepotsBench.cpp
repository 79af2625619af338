// The well's refill step alone, and whole frames of the game with the well refilling while a full
// basket of 30 cherries is paid out on the scales (30 fruit flying and lying on the pan, 15 coins
// flying to the coin target), frame after frame until the payout is done, then again.

#include <climits>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "game/depots/WellDepot.h"
#include "kit/depots/TransferPair.h"
#include "tests/game/depots/ScalesScene.h"

namespace {

using HcUtils::ResourceType;

constexpr float frame = 1.0f / 60.0f;

// The well's water in the scene, started; its capacity never fills during a run.
Pomvale::WellDepot& MakeWell(GameTests::GameFixture& game) {
    Engine::GameObject& object = Engine::GameObject::Create("WellWater");
    object.SetActive(false);
    auto& well = object.AddComponent<Pomvale::WellDepot>();
    well.type = ResourceType::Water;
    well._amount = 0;
    well._capacity = INT_MAX;
    object.SetActive(true);
    game.Step();
    well.SetAmount(0);
    return well;
}

void BM_WellRefillStep(benchmark::State& state) {
    GameTests::GameFixture game;
    game.MakeRoot();
    Pomvale::WellDepot& well = MakeWell(game);
    int refills = 0;
    for (auto _ : state) {
        game.engine.clock().AdvanceSeconds(frame);
        well.Refill();
        // Far from full: an emptied well keeps the refill adding.
        if (++refills == 1'000'000) {
            well.SetAmount(0);
            refills = 0;
        }
    }
    benchmark::DoNotOptimize(well.Amount());
}
BENCHMARK(BM_WellRefillStep);

void BM_FrameWithWellAndPayout(benchmark::State& state) {
    GameTests::ScalesScene scene;
    Pomvale::WellDepot& well = MakeWell(scene.game);
    std::shared_ptr<HcUtils::TransferPair> pair;
    std::int64_t payouts = 0;
    for (auto _ : state) {
        if (pair == nullptr || (!pair->Active() && scene.Settled())) {
            state.PauseTiming();
            for (int i = 0; i < 30; ++i) scene.basket->Add(ResourceType::Cherry);
            pair = scene.basket->Transfer(*scene.pan, ResourceType::Default);
            if (pair == nullptr) state.SkipWithError("the basket's transfer was refused");
            ++payouts;
            state.ResumeTiming();
        }
        scene.game.engine.clock().AdvanceSeconds(frame);
        scene.game.engine.StepFrame(frame);
    }
    state.counters["payouts"] = static_cast<double>(payouts);
    benchmark::DoNotOptimize(well.Amount());
}
BENCHMARK(BM_FrameWithWellAndPayout)->Unit(benchmark::kMicrosecond);

}  // namespace
