// Typed access and walks of the entity store.
//
// The walks over 10,000 holders report their cost an entity (per_entity); PlainLoop10k is the
// same work over a std::vector of the component and a std::vector of entity ids, the floor no
// store can beat. Compare ratios taken in one run on one pinned core (taskset -c N).

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/entities/EntityStore.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"

namespace {

struct Money {
    double amount = 0.0;
    double income = 0.0;
    float remainingToUpdate = 0.0f;
};
struct Marker {
    bool ignored = false;
};

struct Setup {
    Setup() {
        Engine::RegisterComponentType<Money>(registry, "Bench.Money")
            .Field(HT_MEMBER(Money, amount))
            .Field(HT_MEMBER(Money, income))
            .Field(HT_MEMBER(Money, remainingToUpdate));
        Engine::RegisterComponentType<Marker>(registry, "Bench.Marker").Field(HT_MEMBER(Marker, ignored));
        registry.Finalize();
    }
    Engine::TypeRegistry registry;
};

// A store of `count` entities with Money on each and Marker on every other one.
struct Filled {
    explicit Filled(int count) {
        for (int i = 0; i < count; ++i) {
            const Engine::Entity e = store.CreateEntity();
            store.AddComponent(e, Money{static_cast<double>(i), 1.0, 0.5f});
            if (i % 2 == 0) store.AddComponent(e, Marker{});
            entities.push_back(e);
        }
    }
    Setup setup;
    Engine::EntityStore store{setup.registry};
    std::vector<Engine::Entity> entities;
};

void BM_GetComponent(benchmark::State& state) {
    Filled filled(1000);
    Engine::EntityStore& store = filled.store;
    const auto& entities = filled.entities;
    std::size_t i = 0;
    for (auto _ : state) {
        Money money = store.GetComponent<Money>(entities[i]);
        benchmark::DoNotOptimize(money);
        if (++i == entities.size()) i = 0;
    }
}
BENCHMARK(BM_GetComponent);

void BM_SetComponent(benchmark::State& state) {
    Filled filled(1000);
    Engine::EntityStore& store = filled.store;
    const auto& entities = filled.entities;
    std::size_t i = 0;
    Money money{1.0, 2.0, 3.0f};
    for (auto _ : state) {
        money.amount += 1.0;
        store.SetComponent(entities[i], money);
        if (++i == entities.size()) i = 0;
    }
    benchmark::ClobberMemory();
}
BENCHMARK(BM_SetComponent);

// Read, change, write back: what ModifyComponent does.
void BM_ModifyComponent(benchmark::State& state) {
    Filled filled(1000);
    Engine::EntityStore& store = filled.store;
    const auto& entities = filled.entities;
    std::size_t i = 0;
    for (auto _ : state) {
        Money money = store.GetComponent<Money>(entities[i]);
        money.amount += money.income;
        store.SetComponent(entities[i], money);
        if (++i == entities.size()) i = 0;
    }
    benchmark::ClobberMemory();
}
BENCHMARK(BM_ModifyComponent);

void BM_CountEntitiesWith(benchmark::State& state) {
    Filled filled(1000);
    Engine::EntityStore& store = filled.store;
    for (auto _ : state) {
        std::size_t count = store.CountEntitiesWith<Marker>();
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_CountEntitiesWith);

constexpr int walkCount = 10000;

// Reports the time an entity next to the time an iteration.
void CountPerEntity(benchmark::State& state) {
    state.counters["per_entity"] =
        benchmark::Counter(walkCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor: the same values and ids in two plain vectors, walked by position.
void BM_PlainLoop10k(benchmark::State& state) {
    std::vector<Money> values;
    std::vector<Engine::Entity> ids;
    for (int i = 0; i < walkCount; ++i) {
        values.push_back(Money{static_cast<double>(i), 1.0, 0.5f});
        ids.push_back(Engine::Entity{static_cast<std::uint32_t>(i), 1});
    }
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Engine::Entity e = ids[i];
            benchmark::DoNotOptimize(e);
            total += values[i].amount;
        }
        benchmark::DoNotOptimize(total);
    }
    CountPerEntity(state);
}
BENCHMARK(BM_PlainLoop10k)->Unit(benchmark::kMicrosecond);

void BM_ForEachEntityWith10k(benchmark::State& state) {
    Filled filled(walkCount);
    Engine::EntityStore& store = filled.store;
    for (auto _ : state) {
        double total = 0.0;
        store.ForEachEntityWith<Money>([&](Engine::Entity e) { total += store.GetComponent<Money>(e).amount; });
        benchmark::DoNotOptimize(total);
    }
    CountPerEntity(state);
}
BENCHMARK(BM_ForEachEntityWith10k)->Unit(benchmark::kMicrosecond);

// The same walk with an action that destroys every tenth entity it is handed; the store is
// filled again, untimed, before each pass.
void BM_ForEachEntityWith10kDestroyingEveryTenth(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Engine::EntityStore>(setup.registry);
        for (int i = 0; i < walkCount; ++i)
            store->AddComponent(store->CreateEntity(), Money{static_cast<double>(i), 1.0, 0.5f});
        state.ResumeTiming();
        double total = 0.0;
        int seen = 0;
        store->ForEachEntityWith<Money>([&](Engine::Entity e) {
            if (seen++ % 10 == 0) {
                store->DestroyEntity(e);
            } else {
                total += store->GetComponent<Money>(e).amount;
            }
        });
        benchmark::DoNotOptimize(total);
        if (store->CountEntitiesWith<Money>() != static_cast<std::size_t>(walkCount - walkCount / 10)) {
            state.SkipWithError("the walk did not destroy every tenth holder");
            break;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    CountPerEntity(state);
}
BENCHMARK(BM_ForEachEntityWith10kDestroyingEveryTenth)->Unit(benchmark::kMicrosecond);

}  // namespace
