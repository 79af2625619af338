// Saving and loading the entity store through the version-independent save file.
//
// The registry is the program's own list, so the schema is the game's. Two stores: a typical garden
// (about 150 entities of the game's saved types, with their enumerations and text buffers) and 10,000
// entities with three small components each. For each:
//   Save / Load: what the save service does at every autosave and at start-up (the store straight
//     to the file's bytes in memory; the bytes read with their own schema and the store rebuilt
//     by names, record by record);
//   Snapshot, Encode, Decode, Rebuild: the four steps of the name-keyed form alone, as migration
//     tooling uses them (the value tree of the whole world);
//   CopyFileBytes: a plain copy of the file's bytes, for scale;
//   RawSave / RawLoad: a raw binary snapshot of the same store through the same store calls (per
//     entity its type indices and the values' bytes; no names, no schema), for scale;
//   EmptySave / EmptyLoad: a store without entities, what the schema alone costs;
//   SaveToFile: the save written to a real file (temporary file, fsync, rename), which the disk
//     dominates.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ECSGame/DurableProcess.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "ECSGame/GameTimeController.h"
#include "ECSGame/IdsController.h"
#include "ECSGame/PlayerController.h"
#include "ECSGame/StringChar.h"
#include "ECSGame/money/MoneyData.h"
#include "ECSGame/skins/SkinsData.h"
#include "ECSGame/tutorial/TutorialData.h"
#include "app/RegisterTypes.h"
#include "engine/entities/EntityTypes.h"
#include "engine/entities/World.h"
#include "engine/reflect/Registration.h"
#include "engine/runtime/EngineTypes.h"
#include "game/beds/PlantSlotData.h"
#include "game/depots/SimpleDepotData.h"
#include "game/plants/PlantData.h"
#include "game/player/PlayerCharacterData.h"
#include "kit/resources/ResourceType.h"

namespace {

namespace ECSGame = HalvernTools::ECSGame;
namespace Migration = HalvernTools::ECSGame::DataMigration;
using HcUtils::ResourceType;
using Pomvale::PlantData;
using Pomvale::PlantSlotData;
using Pomvale::PlantSlotPhase;
using Pomvale::PlantType;
using Pomvale::SimpleDepotData;

// The three small components of the large store.
struct Position {
    float x = 0.0f;
    float y = 0.0f;
};
struct Health {
    std::int32_t value = 0;
};

// The program's own list, so that the schema is the game's, then the large store's two components.
void RegisterBenchTypes(Engine::TypeRegistry& registry) {
    using Engine::RegisterComponentType;
    // All three groups go into one registry before Finalize, which has to follow the last
    // registration. The bench components become part of the schema too, so even the empty store's
    // file is measured with them registered.
    Engine::RegisterEngineTypes(registry);
    Pomvale::RegisterProgramTypes(registry);
    RegisterComponentType<Position>(registry, "Bench.Position")
        .Field(HT_MEMBER(Position, x))
        .Field(HT_MEMBER(Position, y));
    RegisterComponentType<Health>(registry, "Bench.Health").Field(HT_MEMBER(Health, value));
    registry.Finalize();
}

// Pairs the registry with the metadata helper built from it. The constructor body fills the
// registry first, because the helper is created from the finished type list. Declaring registry
// before utils also means that utils is destroyed first, while the registry it was built from
// still exists.
struct Types {
    Types() {
        RegisterBenchTypes(registry);
        utils = std::make_unique<Migration::WorldMetaDataUtils>(registry);
    }
    Engine::TypeRegistry registry;
    std::unique_ptr<Migration::WorldMetaDataUtils> utils;
};

Types& BenchTypes() {
    // The Scene constructor calls this function, so the types finish construction before any scene
    // does. Function-local statics are destroyed in reverse order, which keeps the registry alive
    // until the scenes' worlds are gone.
    static Types types;   // built once for the whole benchmark run
    return types;
}

// Stores the text as one buffer element per char, without a terminator, so "Green Gardener"
// becomes 14 elements and an empty string leaves an empty buffer.
void AddText(Engine::EntityStore& store, Engine::Entity entity, const std::string& text) {
    auto buffer = store.AddBuffer<ECSGame::StringChar>(entity);
    for (char c : text) buffer.Add(ECSGame::StringChar{c});
}

// About 150 entities, as a garden keeps them.
void FillGarden(Engine::EntityStore& store) {
    // Next unused id, advanced by each post-increment. The player takes 1, the 24 slots and plants
    // take 2 to 49 in alternation, and the 40 depots take 50 to 89.
    std::int64_t nextId = 1;
    const Engine::Entity player = store.CreateEntity();
    store.AddComponent(player, Pomvale::PlayerCharacterData{});
    store.AddComponent(player, ECSGame::Player::Money::PlayerMoney{12345.0, 3.5, 0.75f});
    store.AddComponent(player, ECSGame::Player::IsPlayer{});
    store.AddComponent(player, ECSGame::Id{nextId++});
    AddText(store, player, "Green Gardener");
    for (int i = 0; i < 24; ++i) {
        const Engine::Entity slot = store.CreateEntity();
        store.AddComponent(slot, PlantSlotData{i, PlantSlotPhase::Active, i, 250});
        store.AddComponent(slot, ECSGame::Id{nextId++});
        const Engine::Entity plant = store.CreateEntity();
        // The plant type cycles through 1, 2, 3 and the last value through 0, 0.25, 0.5, 0.75, so
        // the saved values vary between plants. For i = 5 they are type 3 and 0.25.
        store.AddComponent(plant,
                           PlantData{i, i, static_cast<PlantType>(1 + i % 3), 2, 0.25f * static_cast<float>(i % 4)});
        store.AddComponent(plant, ECSGame::Id{nextId++});
        store.AddComponent(plant, ECSGame::DurableProcess{1.5f, 30.0f, false, 0.0f, true});
    }
    for (int i = 0; i < 40; ++i) {
        const Engine::Entity depot = store.CreateEntity();
        // The resource value cycles through 0 to 5, so the 40 depots do not all save the same
        // enumeration value.
        store.AddComponent(depot, SimpleDepotData{static_cast<ResourceType>(i % 6), i, 50});
        store.AddComponent(depot, ECSGame::Id{nextId++});
    }
    // These 50 entities hold a process and no id, so they leave nextId untouched. The first value
    // rises in halves from 0 to 24.5, and the flag is true for even i.
    for (int i = 0; i < 50; ++i) {
        store.AddComponent(store.CreateEntity(),
                           ECSGame::DurableProcess{0.5f * static_cast<float>(i), 60.0f, i % 2 == 0, 0.0f, false});
    }
    const Engine::Entity singletons = store.CreateEntity();
    // Written after all ids are handed out, so it holds 90, the first value not used above. Moving
    // it ahead of the loops would save a counter that collides with existing ids.
    store.AddComponent(singletons, ECSGame::Ids{nextId});
    store.AddComponent(singletons, ECSGame::GameTimeData{638'396'640'000'000'000, 5000.0f, 20000.0f});
    auto skins = store.AddBuffer<ECSGame::Skin>(singletons);
    // The first three skins are false and the remaining five true.
    for (int i = 0; i < 8; ++i) skins.Add(ECSGame::Skin{i > 2});
    auto chapters = store.AddBuffer<ECSGame::Tutorial::TutorialChapterData>(singletons);
    for (int i = 0; i < 6; ++i) chapters.Add(ECSGame::Tutorial::TutorialChapterData{1, 4});
}

// 10,000 entities with three small components each.
void FillLarge(Engine::EntityStore& store) {
    for (int i = 0; i < 10000; ++i) {
        const Engine::Entity e = store.CreateEntity();
        // Ids start at 1, as in the garden, so the last entity has 10,000.
        store.AddComponent(e, ECSGame::Id{i + 1});
        store.AddComponent(e, Position{static_cast<float>(i), 0.5f});
        // Health runs from 100 down to 1 and repeats every 100 entities: i = 99 gives 1 and i =
        // 100 gives 100 again.
        store.AddComponent(e, Health{100 - i % 100});
    }
}

// A filled world together with its save file. The constructor fills the store first and then
// encodes it, through the value tree rather than WriteStoreFile. Save, Snapshot and Encode start
// from the world, while Load, Decode, Rebuild and CopyFileBytes start from bytes; both must
// therefore describe the same contents, and the benchmarks leave the scene unchanged.
struct Scene {
    explicit Scene(void (*fill)(Engine::EntityStore&)) : world(BenchTypes().registry) {
        fill(world.store());
        bytes = Migration::UnversioningConverter::VersionedToUnversioned(world.store(), *BenchTypes().utils, 1)
                    .ToFileBytes();
    }
    Engine::World world;
    std::vector<std::uint8_t> bytes;
};

// Scene takes a fill function, so the empty store needs one that adds nothing.
void FillNothing(Engine::EntityStore& /*store*/) {}

// No entities: what the schema alone costs.
Scene& Empty() {
    // Built on the first call and reused afterwards. The library may run a benchmark function
    // several times to settle its iteration count, and the static keeps those runs from rebuilding
    // the scene.
    static Scene scene(FillNothing);
    return scene;
}

Scene& Garden() {
    static Scene scene(FillGarden);
    return scene;
}

Scene& Large() {
    static Scene scene(FillLarge);
    return scene;
}

// Both counters describe the scene itself: fileBytes is the size of the file made in the Scene
// constructor, not of output produced in the timed loop.
void Report(benchmark::State& state, const Scene& scene) {
    state.counters["entities"] = static_cast<double>(scene.world.store().EntityCount());
    state.counters["fileBytes"] = static_cast<double>(scene.bytes.size());
}

// Each iteration writes the whole store into a new result, whose destruction falls inside the
// timed region as well. DoNotOptimize keeps the compiler from discarding work whose result is
// otherwise unused.
void Save(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Migration::detail::WriteStoreFile(scene.world.store(), *BenchTypes().utils, 1));
    }
    Report(state, scene);
}

void Load(benchmark::State& state, Scene& scene) {
    // One target serves all iterations, so creating the world is not timed. From the second
    // iteration on, the load goes into a store that has already been through a load.
    Engine::World target(BenchTypes().registry);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Migration::detail::LoadStoreFile(scene.bytes, target.store(), *BenchTypes().utils));
    }
    Report(state, scene);
}

void Snapshot(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Migration::UnversioningConverter::VersionedToUnversioned(scene.world.store(), *BenchTypes().utils, 1));
    }
}

// The value tree is built once before the loop, so only turning it into bytes is timed; Snapshot
// times the building.
void Encode(benchmark::State& state, Scene& scene) {
    const auto data =
        Migration::UnversioningConverter::VersionedToUnversioned(scene.world.store(), *BenchTypes().utils, 1);
    for (auto _ : state) benchmark::DoNotOptimize(data.ToFileBytes());
}

// Stops at the value tree and touches no store; Rebuild measures the step from that tree to
// entities.
void Decode(benchmark::State& state, Scene& scene) {
    for (auto _ : state) benchmark::DoNotOptimize(Migration::UnversionedWorldData::FromFileBytes(scene.bytes));
}

void Rebuild(benchmark::State& state, Scene& scene) {
    Engine::World target(BenchTypes().registry);
    const auto data = Migration::UnversionedWorldData::FromFileBytes(scene.bytes);
    // The decode can yield no data, and the loop dereferences it, so a failure has to leave the
    // function here. Setting the error alone would not stop the code that follows.
    if (!data) {
        state.SkipWithError("the scene's file does not decode");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Migration::UnversioningConverter::UnversionedToVersioned(*data, target.store(), *BenchTypes().utils));
    }
}

void CopyFileBytes(benchmark::State& state, Scene& scene) {
    // Sized before the loop, so the timing covers the copy and no allocation.
    std::vector<std::uint8_t> copy(scene.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), scene.bytes.data(), scene.bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy as a
        // write that nobody reads.
        benchmark::ClobberMemory();
    }
    Report(state, scene);
}

// The raw snapshot: per entity the count, then per component its registry index and its bytes.
std::vector<std::uint8_t> RawSnapshot(const Engine::EntityStore& store) {
    // A type's position in this list serves as its index in the snapshot. RawLoad resolves indices
    // through the same list, so the bytes only make sense with the same registry and the same
    // order.
    const auto& types = BenchTypes().utils->componentTypes();
    std::vector<std::uint8_t> bytes;
    // The max_align_t elements give the buffer an alignment that suits ordinary component types.
    // Since values pass through it whole, a component may be at most 8 * sizeof(std::max_align_t)
    // bytes.
    std::vector<std::max_align_t> scratch(8);
    auto append = [&bytes](const void* data, std::size_t size) {
        // Kept as an offset because resize may move the storage, which would leave an earlier
        // pointer dangling.
        const std::size_t at = bytes.size();
        bytes.resize(at + size);
        std::memcpy(bytes.data() + at, data, size);
    };
    for (const Engine::Entity entity : store.GetAllEntities()) {
        const std::vector<const Engine::TypeInfo*> held = store.GetComponentTypes(entity);
        const auto count = static_cast<std::uint32_t>(held.size());
        // The count comes first so that RawLoad knows where an entity ends. An entity holding only
        // Position and Health takes 4 + (4 + 8) + (4 + 4) = 24 bytes, and one without components
        // still takes 4.
        append(&count, sizeof count);
        for (const Engine::TypeInfo* type : held) {
            // The search is linear, and its cost is part of the RawSave time. Every held type must
            // be in the list: a miss would write types.size(), an index that RawLoad cannot
            // resolve.
            const auto index = static_cast<std::uint32_t>(std::find(types.begin(), types.end(), type) - types.begin());
            append(&index, sizeof index);
            store.GetComponentRaw(entity, *type, scratch.data());
            append(scratch.data(), type->size);
        }
    }
    return bytes;
}

// Reads back exactly what RawSnapshot wrote, field by field in the same order, with sizes taken
// from the type list. It expects complete records, since there is no header or length to check
// against. Entities are created anew in snapshot order.
void RawLoad(const std::vector<std::uint8_t>& bytes, Engine::EntityStore& store) {
    const auto& types = BenchTypes().utils->componentTypes();
    // RawLoadBench loads into the same store repeatedly, so without this the entities would pile
    // up from one iteration to the next.
    store.DestroyAllEntities();
    std::vector<std::max_align_t> scratch(8);
    std::size_t at = 0;
    // Each pass consumes one entity's record, so the offset lands on the end after the last one.
    // An empty snapshot creates nothing.
    while (at < bytes.size()) {
        std::uint32_t count = 0;
        // Copied rather than read through a cast pointer, because component sizes can leave the
        // offset unaligned for a 32-bit integer.
        std::memcpy(&count, bytes.data() + at, sizeof count);
        at += sizeof count;
        const Engine::Entity entity = store.CreateEntity();
        for (std::uint32_t c = 0; c < count; ++c) {
            std::uint32_t index = 0;
            std::memcpy(&index, bytes.data() + at, sizeof index);
            at += sizeof index;
            const Engine::TypeInfo& type = *types[index];
            // Going through scratch hands the store an aligned value, whatever the offset within
            // the snapshot.
            std::memcpy(scratch.data(), bytes.data() + at, type.size);
            at += type.size;
            store.AddComponentRaw(entity, type, scratch.data());
        }
    }
}

void RawSave(benchmark::State& state, Scene& scene) {
    for (auto _ : state) benchmark::DoNotOptimize(RawSnapshot(scene.world.store()));
    // Takes one more snapshot after the loop, outside the timing, just to report its size.
    state.counters["rawBytes"] = static_cast<double>(RawSnapshot(scene.world.store()).size());
}

void RawLoadBench(benchmark::State& state, Scene& scene) {
    // Both the snapshot and the target world are prepared before the loop, so only clearing and
    // refilling the store is timed.
    const std::vector<std::uint8_t> bytes = RawSnapshot(scene.world.store());
    Engine::World target(BenchTypes().registry);
    for (auto _ : state) {
        RawLoad(bytes, target.store());
        benchmark::ClobberMemory();
    }
}

void SaveToFile(benchmark::State& state, Scene& scene) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pomvale-save-bench";
    // Succeeds if the folder already exists. Garden and Large share it, and each run removes it
    // with its contents at the end, so neither depends on files the other left.
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        // Encoding is inside the loop too, so the time covers a complete save, with the same file
        // name written on each iteration.
        const auto bytes = Migration::detail::WriteStoreFile(scene.world.store(), *BenchTypes().utils, 1);
        benchmark::DoNotOptimize(Migration::detail::WriteFileBytes(folder / "SaveWorld.dat", bytes, "bench").empty());
    }
    std::filesystem::remove_all(folder);
}

// BENCHMARK registers functions that take only the state, so these wrappers bind each measurement
// to a scene. The scene is an argument, so it is built before the callee starts its timed loop,
// even on first use.
void BM_EmptySave(benchmark::State& state) { Save(state, Empty()); }
void BM_EmptyLoad(benchmark::State& state) { Load(state, Empty()); }
void BM_GardenSave(benchmark::State& state) { Save(state, Garden()); }
void BM_GardenLoad(benchmark::State& state) { Load(state, Garden()); }
void BM_GardenSnapshot(benchmark::State& state) { Snapshot(state, Garden()); }
void BM_GardenEncode(benchmark::State& state) { Encode(state, Garden()); }
void BM_GardenDecode(benchmark::State& state) { Decode(state, Garden()); }
void BM_GardenRebuild(benchmark::State& state) { Rebuild(state, Garden()); }
void BM_GardenCopyFileBytes(benchmark::State& state) { CopyFileBytes(state, Garden()); }
void BM_GardenSaveToFile(benchmark::State& state) { SaveToFile(state, Garden()); }
void BM_GardenRawSave(benchmark::State& state) { RawSave(state, Garden()); }
void BM_GardenRawLoad(benchmark::State& state) { RawLoadBench(state, Garden()); }
void BM_LargeSave(benchmark::State& state) { Save(state, Large()); }
void BM_LargeLoad(benchmark::State& state) { Load(state, Large()); }
void BM_LargeSnapshot(benchmark::State& state) { Snapshot(state, Large()); }
void BM_LargeEncode(benchmark::State& state) { Encode(state, Large()); }
void BM_LargeDecode(benchmark::State& state) { Decode(state, Large()); }
void BM_LargeRebuild(benchmark::State& state) { Rebuild(state, Large()); }
void BM_LargeCopyFileBytes(benchmark::State& state) { CopyFileBytes(state, Large()); }
void BM_LargeSaveToFile(benchmark::State& state) { SaveToFile(state, Large()); }
void BM_LargeRawSave(benchmark::State& state) { RawSave(state, Large()); }
void BM_LargeRawLoad(benchmark::State& state) { RawLoadBench(state, Large()); }

BENCHMARK(BM_EmptySave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenCopyFileBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenRawSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GardenRawLoad)->Unit(benchmark::kMicrosecond);
// A fixed count replaces the library's time-based choice, which limits the run to 20 real file
// writes.
BENCHMARK(BM_GardenSaveToFile)->Unit(benchmark::kMicrosecond)->Iterations(20);
// The 10,000-entity store is reported in milliseconds, the smaller ones in microseconds; mind the
// unit when comparing them.
BENCHMARK(BM_LargeSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeCopyFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeRawSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeRawLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeSaveToFile)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
