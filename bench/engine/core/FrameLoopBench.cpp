// The cost of one headless frame: an empty scene, and a scene of 1,000 components that each have
// a frame step.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

class Spinner final : public Engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

void EmptyFrame(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    for (auto _ : state) engine.StepFrame(1.0f / 60.0f);
}
BENCHMARK(EmptyFrame);

void FrameWithComponents(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("spinner").AddComponent<Spinner>();
    for (auto _ : state) engine.StepFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithComponents)->Arg(1000);

}  // namespace
