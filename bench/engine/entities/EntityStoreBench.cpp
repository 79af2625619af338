// Typed access, walks and structural changes of the entity store.
//
// The walks over 10,000 holders report their cost an entity (per_entity); PlainLoop10k is the
// same work over a std::vector of the component and a std::vector of entity ids, the floor no
// store can beat. Compare ratios taken in one run on one pinned core (taskset -c N).
//
// The structural benchmarks time one change a call (create, add, remove, destroy, add and remove a
// buffer) in stores of 1,000, 16,000 and 256,000 entities of three small components each, on
// entities taken in creation order or in a random order; the walk that destroys every tenth
// holder reports its cost a holder. A cost that does not grow with the store shows as equal
// times at the three sizes. Taken in a random order, each call reaches memory that a store of
// 256,000 entities keeps far outside the caches, which a store of 1,000 does not: PlainRandomRead
// is what one such read of a plain array costs at each size, the floor under those figures.
// bytes_per_entity is the heap held after the run by the store and the benchmark's list of its
// entities, an entity: it stays level when nothing piles up however many changes the run made.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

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
struct Position {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
struct Letter {
    std::int32_t unit = 0;
};

struct Setup {
    Setup() {
        Engine::RegisterComponentType<Money>(registry, "Bench.Money")
            .Field(HT_MEMBER(Money, amount))
            .Field(HT_MEMBER(Money, income))
            .Field(HT_MEMBER(Money, remainingToUpdate));
        Engine::RegisterComponentType<Marker>(registry, "Bench.Marker").Field(HT_MEMBER(Marker, ignored));
        Engine::RegisterComponentType<Position>(registry, "Bench.Position")
            .Field(HT_MEMBER(Position, x))
            .Field(HT_MEMBER(Position, y))
            .Field(HT_MEMBER(Position, z));
        Engine::RegisterBufferElementType<Letter>(registry, "Bench.Letter").Field(HT_MEMBER(Letter, unit));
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

// Walks the holders of Money once an iteration, reading each one's amount.
void WalkMoney(benchmark::State& state, Engine::EntityStore& store) {
    for (auto _ : state) {
        double total = 0.0;
        store.ForEachEntityWith<Money>([&](Engine::Entity e) { total += store.GetComponent<Money>(e).amount; });
        benchmark::DoNotOptimize(total);
    }
    CountPerEntity(state);
}

void BM_ForEachEntityWith10k(benchmark::State& state) {
    Filled filled(walkCount);
    WalkMoney(state, filled.store);
}
BENCHMARK(BM_ForEachEntityWith10k)->Unit(benchmark::kMicrosecond);

// A world shaped as a game's: every entity holds three components, added one type after the
// other once all the entities are made, and the walk goes over one of the three, summing a float
// field.
void BM_ForEachEntityWith10kOfThree(benchmark::State& state) {
    Setup setup;
    Engine::EntityStore store{setup.registry};
    std::vector<Engine::Entity> entities;
    for (int i = 0; i < walkCount; ++i) entities.push_back(store.CreateEntity());
    for (std::size_t i = 0; i < entities.size(); ++i)
        store.AddComponent(entities[i], Money{static_cast<double>(i), 1.0, 0.5f});
    for (Engine::Entity e : entities) store.AddComponent(e, Position{1.0f, 2.0f, 3.0f});
    for (Engine::Entity e : entities) store.AddComponent(e, Marker{});
    for (auto _ : state) {
        double total = 0.0;
        store.ForEachEntityWith<Position>([&](Engine::Entity e) { total += store.GetComponent<Position>(e).x; });
        benchmark::DoNotOptimize(total);
    }
    CountPerEntity(state);
}
BENCHMARK(BM_ForEachEntityWith10kOfThree)->Unit(benchmark::kMicrosecond);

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

// --- Structural changes at three store sizes ---

// The heap in use, from the allocator's own books.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

enum class Order { Creation, Random };

// `count` positions in creation order or in a random order, the same in every run.
std::vector<std::size_t> Positions(std::size_t count, Order order) {
    std::vector<std::size_t> positions(count);
    for (std::size_t i = 0; i < count; ++i) positions[i] = i;
    if (order == Order::Random) std::shuffle(positions.begin(), positions.end(), std::mt19937(7));
    return positions;
}

// A store of `count` entities with three small components each (and a buffer of four letters
// each when asked), and the entities in the order the benchmark takes them in.
struct Sized {
    Sized(int count, Order taken, bool withBuffers) : heapBefore(HeapInUse()), hasBuffers(withBuffers) {
        const std::vector<Engine::Entity> made = Fill(count);
        for (std::size_t position : Positions(made.size(), taken)) order.push_back(made[position]);
    }
    // A new store of `count` entities, in creation order.
    std::vector<Engine::Entity> Fill(int count) {
        store.reset();
        store = std::make_unique<Engine::EntityStore>(setup.registry);
        std::vector<Engine::Entity> made;
        for (int i = 0; i < count; ++i) made.push_back(Make(i));
        return made;
    }
    Engine::Entity Make(int i) {
        const Engine::Entity e = store->CreateEntity();
        store->AddComponent(e, Money{static_cast<double>(i), 1.0, 0.5f});
        store->AddComponent(e, Position{1.0f, 2.0f, 3.0f});
        store->AddComponent(e, Marker{});
        if (hasBuffers) AddLetters(e);
        return e;
    }
    void AddLetters(Engine::Entity e) {
        Engine::EntityBuffer<Letter> letters = store->AddBuffer<Letter>(e);
        for (std::int32_t unit = 0; unit < 4; ++unit) letters.Add(Letter{unit});
    }
    // Reports the size and the heap the store holds an entity.
    void Report(benchmark::State& state) const {
        const auto count = static_cast<double>(order.size());
        state.SetComplexityN(static_cast<benchmark::IterationCount>(order.size()));
        state.counters["bytes_per_entity"] = static_cast<double>(HeapInUse() - heapBefore) / count;
    }

    std::size_t heapBefore;
    bool hasBuffers;
    Setup setup;
    std::unique_ptr<Engine::EntityStore> store;
    std::vector<Engine::Entity> order;
};

// Times `change` once an iteration on the entities of `sized.order` in turn, `batch` at a time.
// Untimed, `ready` prepares each entity of a batch before it and `undo` puts each back after it,
// so that the store keeps its size whatever the number of iterations. Each of the three may
// replace the entity in the order by one it made.
template <class Ready, class Change, class Undo>
void Batched(benchmark::State& state, Sized& sized, Ready ready, Change change, Undo undo) {
    constexpr std::size_t batch = 500;   // every size is a multiple of it
    std::vector<Engine::Entity>& order = sized.order;
    std::size_t begin = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < batch; ++i) ready(order[i]);
    for (auto _ : state) {
        if (at == begin + batch) {
            state.PauseTiming();
            for (std::size_t i = begin; i < at; ++i) undo(order[i]);
            begin = at == order.size() ? 0 : at;
            at = begin;
            for (std::size_t i = begin; i < begin + batch; ++i) ready(order[i]);
            state.ResumeTiming();
        }
        change(order[at++]);
    }
    sized.Report(state);
}

void StoreSizes(benchmark::internal::Benchmark* bench) { bench->Arg(1000)->Arg(16000)->Arg(256000)->Complexity(); }

void Nothing(Engine::Entity&) {}

// The floor: one read a call from a plain array of as many records, each the size of an entity's
// slot, as the store has entities; each record names the one to read next, around one random
// cycle through them all, so that every read waits for the memory that holds it.
void BM_PlainRandomRead(benchmark::State& state) {
    struct Record {
        std::uint64_t next = 0;
        std::uint64_t unused = 0;
    };
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<std::size_t> cycle = Positions(count, Order::Random);
    std::vector<Record> records(count);
    for (std::size_t i = 0; i < count; ++i) records[cycle[i]].next = cycle[(i + 1) % count];
    std::uint64_t at = cycle[0];
    for (auto _ : state) {
        at = records[at].next;
        benchmark::DoNotOptimize(at);
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(count));
}
BENCHMARK(BM_PlainRandomRead)->Apply(StoreSizes);

// A new entity with its three components; untimed, the batch's new entities are destroyed again.
void BM_CreateEntity(benchmark::State& state, Order order) {
    Sized sized(static_cast<int>(state.range(0)), order, false);
    Engine::EntityStore& store = *sized.store;
    int made = 0;
    Batched(
        state, sized, Nothing, [&](Engine::Entity& e) { e = sized.Make(made++); },
        [&](Engine::Entity& e) { store.DestroyEntity(e); });
}
BENCHMARK_CAPTURE(BM_CreateEntity, InCreationOrder, Order::Creation)->Apply(StoreSizes);
BENCHMARK_CAPTURE(BM_CreateEntity, InRandomOrder, Order::Random)->Apply(StoreSizes);

// A component added to an entity older than most of its type's holders.
void BM_AddComponent(benchmark::State& state, Order order) {
    Sized sized(static_cast<int>(state.range(0)), order, false);
    Engine::EntityStore& store = *sized.store;
    Batched(
        state, sized, [&](Engine::Entity& e) { store.RemoveComponent<Marker>(e); },
        [&](Engine::Entity& e) { store.AddComponent(e, Marker{}); }, Nothing);
}
BENCHMARK_CAPTURE(BM_AddComponent, InCreationOrder, Order::Creation)->Apply(StoreSizes);
BENCHMARK_CAPTURE(BM_AddComponent, InRandomOrder, Order::Random)->Apply(StoreSizes);

void BM_RemoveComponent(benchmark::State& state, Order order) {
    Sized sized(static_cast<int>(state.range(0)), order, false);
    Engine::EntityStore& store = *sized.store;
    Batched(
        state, sized, Nothing, [&](Engine::Entity& e) { store.RemoveComponent<Marker>(e); },
        [&](Engine::Entity& e) { store.AddComponent(e, Marker{}); });
}
BENCHMARK_CAPTURE(BM_RemoveComponent, InCreationOrder, Order::Creation)->Apply(StoreSizes);
BENCHMARK_CAPTURE(BM_RemoveComponent, InRandomOrder, Order::Random)->Apply(StoreSizes);

// An entity destroyed with its three components; untimed, a new one takes its place.
void BM_DestroyEntity(benchmark::State& state, Order order) {
    Sized sized(static_cast<int>(state.range(0)), order, false);
    Engine::EntityStore& store = *sized.store;
    int made = 0;
    Batched(
        state, sized, Nothing, [&](Engine::Entity& e) { store.DestroyEntity(e); },
        [&](Engine::Entity& e) { e = sized.Make(made++); });
}
BENCHMARK_CAPTURE(BM_DestroyEntity, InCreationOrder, Order::Creation)->Apply(StoreSizes);
BENCHMARK_CAPTURE(BM_DestroyEntity, InRandomOrder, Order::Random)->Apply(StoreSizes);

// An empty buffer added where every entity has one but the batch's.
void BM_AddBuffer(benchmark::State& state, Order order) {
    Sized sized(static_cast<int>(state.range(0)), order, true);
    Engine::EntityStore& store = *sized.store;
    Batched(
        state, sized, [&](Engine::Entity& e) { store.RemoveBuffer<Letter>(e); },
        [&](Engine::Entity& e) { store.AddBuffer<Letter>(e); }, Nothing);
}
BENCHMARK_CAPTURE(BM_AddBuffer, InCreationOrder, Order::Creation)->Apply(StoreSizes);
BENCHMARK_CAPTURE(BM_AddBuffer, InRandomOrder, Order::Random)->Apply(StoreSizes);

// A buffer of four letters removed; untimed, it is added back.
void BM_RemoveBuffer(benchmark::State& state, Order order) {
    Sized sized(static_cast<int>(state.range(0)), order, true);
    Engine::EntityStore& store = *sized.store;
    Batched(
        state, sized, Nothing, [&](Engine::Entity& e) { store.RemoveBuffer<Letter>(e); },
        [&](Engine::Entity& e) { sized.AddLetters(e); });
}
BENCHMARK_CAPTURE(BM_RemoveBuffer, InCreationOrder, Order::Creation)->Apply(StoreSizes);
BENCHMARK_CAPTURE(BM_RemoveBuffer, InRandomOrder, Order::Random)->Apply(StoreSizes);

// A store of `count` entities of which only the first three are left. With Money, all of them
// held it, and of the three only the last two still do (so that adding it to the first is late);
// without, none ever had it, for comparing what the store holds.
struct Shrunk {
    Shrunk(int count, bool withMoney) {
        for (int i = 0; i < count; ++i) {
            const Engine::Entity e = store.CreateEntity();
            if (withMoney) store.AddComponent(e, Money{static_cast<double>(i), 1.0, 0.5f});
            entities.push_back(e);
        }
        for (std::size_t i = 3; i < entities.size(); ++i) store.DestroyEntity(entities[i]);
        entities.resize(3);
        if (withMoney) store.RemoveComponent<Money>(entities[0]);
    }
    Setup setup;
    Engine::EntityStore store{setup.registry};
    std::vector<Engine::Entity> entities;
};

// A late add to a type of two members that once held `count`, and a walk over it, which has to
// put the three in creation order first; then the member leaves again. bytes_per_member is the
// heap the type holds after the shrink (the store against one of the same history that never had
// the type), a member of the two: it stays level when nothing of the type's past is kept.
void BM_LateAddAndWalkAfterShrink(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::size_t heapBefore = HeapInUse();
    auto bare = std::make_unique<Shrunk>(count, false);
    const std::size_t bareHeap = HeapInUse() - heapBefore;
    bare.reset();
    const std::size_t shrunkBefore = HeapInUse();
    Shrunk shrunk(count, true);
    const std::size_t shrunkHeap = HeapInUse() - shrunkBefore;
    Engine::EntityStore& store = shrunk.store;
    const Engine::Entity late = shrunk.entities[0];
    for (auto _ : state) {
        store.AddComponent(late, Money{7.0, 1.0, 0.5f});
        double total = 0.0;
        std::size_t seen = 0;
        store.ForEachEntityWith<Money>([&](Engine::Entity e) {
            total += store.GetComponent<Money>(e).amount;
            ++seen;
        });
        benchmark::DoNotOptimize(total);
        store.RemoveComponent<Money>(late);
        if (seen != 3) {
            state.SkipWithError("the walk did not visit the three holders");
            break;
        }
    }
    state.SetComplexityN(count);
    state.counters["bytes_per_member"] = (static_cast<double>(shrunkHeap) - static_cast<double>(bareHeap)) / 2.0;
}
BENCHMARK(BM_LateAddAndWalkAfterShrink)->Apply(StoreSizes);

// A walk over every holder of Money whose action destroys every tenth entity it is handed and
// reads the others' Money, as ForEachEntityWith10kDestroyingEveryTenth at each size; the store is
// filled again, untimed, before each pass.
void BM_WalkDestroyingEveryTenth(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Sized sized(count, Order::Creation, false);
    for (auto _ : state) {
        state.PauseTiming();
        sized.Fill(count);
        Engine::EntityStore& store = *sized.store;
        state.ResumeTiming();
        double total = 0.0;
        std::size_t seen = 0;
        store.ForEachEntityWith<Money>([&](Engine::Entity e) {
            if (seen++ % 10 == 0) {
                store.DestroyEntity(e);
            } else {
                total += store.GetComponent<Money>(e).amount;
            }
        });
        benchmark::DoNotOptimize(total);
        const auto holders = static_cast<std::size_t>(count);
        if (seen != holders || store.CountEntitiesWith<Money>() != holders - (holders + 9) / 10) {
            state.SkipWithError("the walk did not destroy every tenth holder");
            break;
        }
    }
    sized.Report(state);
    state.counters["per_entity"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkDestroyingEveryTenth)->Apply(StoreSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
