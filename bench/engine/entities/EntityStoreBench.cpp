// Typed access and snapshot queries of the entity store.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/entities/EntityStore.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/TypeRegistry.h"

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
        Engine::RegisterComponentType<Money>(registry, "Money", "Bench.Money")
            .Field("amount", &Money::amount)
            .Field("income", &Money::income)
            .Field("remainingToUpdate", &Money::remainingToUpdate);
        Engine::RegisterComponentType<Marker>(registry, "Marker", "Bench.Marker").Field("ignored", &Marker::ignored);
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

void BM_ForEachEntityWith10k(benchmark::State& state) {
    Filled filled(10000);
    Engine::EntityStore& store = filled.store;
    for (auto _ : state) {
        double total = 0.0;
        store.ForEachEntityWith<Money>([&](Engine::Entity e) { total += store.GetComponent<Money>(e).amount; });
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ForEachEntityWith10k)->Unit(benchmark::kMicrosecond);

}  // namespace
