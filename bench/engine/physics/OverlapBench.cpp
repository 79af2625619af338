// Among 500 colliders of every kind spread over a garden of 50 by 50 units:
//   OverlapSphereNonAlloc: the player's depot scan, a sphere overlap query with a layer mask and a
//     buffer of 5;
//   ControllerMove: one frame's walk of the gardener (0.05 units, his controller's size) pressed at
//     30 degrees into a wall he slides along, and pressed into a corner of two walls.

#include <array>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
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

namespace {

void ControllerMove(benchmark::State& state, bool intoCorner) {
    TestSupport::EngineFixture engine;
    FillGarden(500);
    // A wall along x with its face at z = 60, and one along z with its face at x = 60, clear of the scatter.
    Engine::GameObject& back = Engine::GameObject::Create("back");
    back.transform().SetPosition({0.0f, 1.0f, 60.5f});
    back.AddComponent<Engine::BoxCollider>().size = {200.0f, 2.0f, 1.0f};
    Engine::GameObject& side = Engine::GameObject::Create("side");
    side.transform().SetPosition({60.5f, 1.0f, 0.0f});
    side.AddComponent<Engine::BoxCollider>().size = {1.0f, 2.0f, 200.0f};
    Engine::GameObject& gardener = Engine::GameObject::Create("gardener");
    auto& controller = gardener.AddComponent<Engine::CharacterController>();
    controller.radius = 0.35f;
    controller.height = 1.8f;
    controller.center = {0.0f, 0.9f, 0.0f};
    const Engine::Vector3 start = intoCorner ? Engine::Vector3{59.6f, 0.0f, 59.6f} : Engine::Vector3{0.0f, 0.0f, 59.6f};
    const Engine::Vector3 step =
        intoCorner ? Engine::Vector3{0.035f, 0.0f, 0.035f} : Engine::Vector3{0.043f, 0.0f, 0.025f};
    gardener.transform().SetPosition(start);
    int moves = 0;
    for (auto _ : state) {
        if (++moves == 1000) {
            moves = 0;
            gardener.transform().SetPosition(start);
        }
        controller.Move(step);
    }
    benchmark::DoNotOptimize(gardener.transform().position());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(ControllerMove, AlongAWall, false);
BENCHMARK_CAPTURE(ControllerMove, IntoACorner, true);

}  // namespace
