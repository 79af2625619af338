// One loop step of the game root with 17 controllers over a store of 1,000 entities.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "ECSGame/DurableProcessSystem.h"
#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTimeController.h"
#include "engine/core/GameObject.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"
#include "foundation/FoundationTypes.h"
#include "support/EngineFixture.h"

namespace {

namespace ECSGame = HalvernTools::ECSGame;
namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

// Each N gives a separate component type, so a TallyController<N> can find its own singleton by
// type alone and no two controllers share a tally.
template <int N>
struct Tally {
    std::int64_t count = 0;
    float total = 0.0f;
};

struct Item {
    std::int32_t value = 0;
};

// A controller with a singleton of its own, changed every step the way game controllers do.
template <int N>
class TallyController final : public ECSGame::Controller {
public:
    // OnUpdate looks this entity up by its component type, so it has to exist before the first
    // step and stay the only one with Tally<N>.
    void InitDefault() override { ECSUtils::CreateEntity(Tally<N>{}); }
    void OnUpdate() override {
        const Engine::Entity e = ECSUtils::GetSingleEntity<Tally<N>>(false);
        ECSUtils::ModifyComponent<Tally<N>>(e, [this](Tally<N>& tally) {
            ++tally.count;
            tally.total += deltaTime();
        });
    }
};

class BenchGameTime final : public ECSGame::GameTimeController {
public:
    void ApplyOfflineTime(float /*seconds*/, ECSGame::OfflineType /*type*/) override {}
};

class BenchRoot final : public ECSGame::GameRoot<BenchRoot> {};

template <int N>
void RegisterTally(Engine::TypeRegistry& registry) {
    // For N = 3 the component is registered with "Tally3" and "Bench.Tally3", and its controller
    // with "Tally3Controller" and "Bench.Tally3Controller", so names stay distinct across the
    // instances.
    const std::string name = "Tally" + std::to_string(N);
    Engine::RegisterComponentType<Tally<N>>(registry, name, "Bench." + name)
        .Field(HT_MEMBER(Tally<N>, count))
        .Field(HT_MEMBER(Tally<N>, total));
    registry.Class<TallyController<N>, ECSGame::Controller>(name + "Controller", "Bench." + name + "Controller");
}

// The comma fold calls RegisterTally once per index, in order: 0 to 11 for the sequence of 12
// passed below.
template <int... N>
void RegisterTallies(Engine::TypeRegistry& registry, std::integer_sequence<int, N...>) {
    (RegisterTally<N>(registry), ...);
}

void RegisterBenchTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    ECSGame::RegisterECSGameTypes(registry);
    Engine::RegisterComponentType<Item>(registry, "Bench.Item").Field(HT_MEMBER(Item, value));
    // The framework brings four concrete controllers (timed processes, ids, tutorial, player); 12
    // tallies and the game time make 17, as many as the game runs.
    RegisterTallies(registry, std::make_integer_sequence<int, 12>());
    registry.Class<BenchGameTime, ECSGame::GameTimeController>("Bench.BenchGameTime");
    registry.Class<BenchRoot, ECSGame::GameRoot<>>("Bench.BenchRoot");
}

void BM_GameLoopStep17Controllers1000Entities(benchmark::State& state) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterBenchTypes;
    TestSupport::EngineFixture engine(options);
    Engine::GameObject& object = Engine::GameObject::Create("Root");
    // The object stays inactive while the root is added and set to Manual, so the running type is
    // already in place when activation happens. The benchmark then drives each step itself through
    // UpdateManual.
    object.SetActive(false);
    BenchRoot& root = object.AddComponent<BenchRoot>();
    root.runningType = ECSGame::GameRunningType::Manual;
    object.SetActive(true);

    const std::size_t existing = ECSUtils::manager().EntityCount();
    // Entities that the root and its controllers made during start-up count toward the 1,000. With
    // 15 of them, i runs from 15 to 999 and adds 985 items; every i divisible by 20 also gets a
    // process, at most 50 in all.
    for (std::size_t i = existing; i < 1000; ++i) {
        const Engine::Entity e = ECSUtils::CreateEntity(Item{static_cast<std::int32_t>(i)});
        if (i % 20 == 0) ECSUtils::AddComponent(e, ECSGame::DurableProcess::Create(1.0e9f, 0.0f, true));
    }
    // Checked before the timed loop: once an error is set, the loop body does not run, so a
    // changed controller count cannot yield a misleading time.
    if (root.controllers().size() != 17) state.SkipWithError("expected 17 controllers");

    for (auto _ : state) root.UpdateManual(1.0f / 60.0f);
}
BENCHMARK(BM_GameLoopStep17Controllers1000Entities)->Unit(benchmark::kMicrosecond);

}  // namespace
