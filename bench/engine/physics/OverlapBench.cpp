// The player's depot scan: a sphere overlap query with a layer mask and a buffer of 5, among 500
// colliders of every kind spread over a garden of 50 by 50 units.

#include <array>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace {

void FillGarden(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& object = Engine::GameObject::Create("collider");
        // A fixed scatter: the same garden on every run.
        const float x = static_cast<float>((i * 37) % 50);
        const float z = static_cast<float>((i * 53) % 50);
        object.transform().SetPosition({x, 0.0f, z});
        object.transform().SetEulerAngles({0.0f, static_cast<float>((i * 29) % 360), 0.0f});
        object.SetLayer(i % 8);
        switch (i % 3) {
            case 0: object.AddComponent<Engine::SphereCollider>(); break;
            case 1: object.AddComponent<Engine::BoxCollider>().isTrigger = true; break;
            default: object.AddComponent<Engine::CapsuleCollider>(); break;
        }
    }
}

void OverlapSphereNonAlloc(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    FillGarden(static_cast<int>(state.range(0)));
    std::array<Engine::Handle<Engine::Collider>, 5> hits;
    const int depotMask = (1 << 2) | (1 << 5);
    float x = 0.0f;
    for (auto _ : state) {
        x = x >= 49.0f ? 0.0f : x + 1.0f;
        benchmark::DoNotOptimize(Engine::Physics::OverlapSphereNonAlloc({x, 0.0f, 25.0f}, 2.0f, hits, depotMask));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(OverlapSphereNonAlloc)->Arg(500);

}  // namespace
