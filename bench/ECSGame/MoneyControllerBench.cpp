// The money controller's loop step with 100 running income multipliers and 10 chunked rewards.

#include <benchmark/benchmark.h>

#include "ECSGame/DurableProcessSystem.h"
#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTimeController.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "foundation/FoundationTypes.h"
#include "support/EngineFixture.h"

namespace {

namespace ECSGame = HalvernTools::ECSGame;
namespace Money = HalvernTools::ECSGame::Player::Money;
namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

class BenchMoney final : public Money::PlayerMoneyController {};

class BenchGameTime final : public ECSGame::GameTimeController {
public:
    void ApplyOfflineTime(float /*seconds*/, ECSGame::OfflineType /*type*/) override {}
};

class BenchRoot final : public ECSGame::GameRoot<BenchRoot> {};

void RegisterBenchTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    ECSGame::RegisterECSGameTypes(registry);
    registry.Class<BenchMoney, Money::PlayerMoneyController>("Bench.BenchMoney");
    registry.Class<BenchGameTime, ECSGame::GameTimeController>("Bench.BenchGameTime");
    registry.Class<BenchRoot, ECSGame::GameRoot<>>("Bench.BenchRoot");
}

constexpr float step = 1.0f / 60.0f;
constexpr std::size_t rewards = 10;

// The world: 100 multipliers that outlast the run and 10 rewards, topped up as they finish.
struct MoneyWorld {
    TestSupport::EngineFixture engine;
    BenchRoot* root = nullptr;
    BenchMoney* money = nullptr;

    MoneyWorld() : engine(Options()) {
        Engine::GameObject& object = Engine::GameObject::Create("Root");
        object.SetActive(false);
        root = &object.AddComponent<BenchRoot>();
        root->runningType = ECSGame::GameRunningType::Manual;
        object.SetActive(true);
        money = root->Get<BenchMoney>();
        for (int i = 0; i < 100; ++i) money->AddMultiplier(1.0001, 1.0e9f);
        TopUp();
    }
    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = RegisterBenchTypes;
        return options;
    }
    void TopUp() {
        const std::size_t running = ECSUtils::manager().CountEntitiesWith<Money::MoneySoaking>();
        for (std::size_t i = running; i < rewards; ++i) money->AddMoneySoaked(1000.0, 1.0, Money::CurrencyType::Soft);
    }
};

// The money controller alone: its income step and its chunked-reward step, on an advancing clock
// with every reward's process ticked as the timed-process controller would.
void BM_MoneyControllerStep100Multipliers10Rewards(benchmark::State& state) {
    MoneyWorld world;
    auto* processes = world.root->Get<ECSGame::DurableProcessSystem>();
    for (auto _ : state) {
        world.root->SetTime(world.root->time() + step);
        processes->Update(step, false);
        world.money->Update();
        state.PauseTiming();
        world.TopUp();
        state.ResumeTiming();
    }
    state.counters["paid"] = world.money->amount();
}
BENCHMARK(BM_MoneyControllerStep100Multipliers10Rewards)->Unit(benchmark::kMicrosecond);

// A whole loop step of the root around it (timed processes, ids, player, money, game time).
void BM_LoopStepWithMoney100Multipliers10Rewards(benchmark::State& state) {
    MoneyWorld world;
    for (auto _ : state) {
        world.root->UpdateManual(step);
        state.PauseTiming();
        world.TopUp();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoopStepWithMoney100Multipliers10Rewards)->Unit(benchmark::kMicrosecond);

}  // namespace
