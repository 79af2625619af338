// The cost of the object store's structural work: making a hierarchy of 1,011 objects, each with a
// component of its own, and destroying it at once (its disable and destruction steps included).

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

class Leaf final : public Engine::Component {
public:
    void OnDisable() override { ++steps; }
    void OnDestroy() override { ++steps; }
    int steps = 0;
};

// A root with ten branches of ten twigs of nine leaves: 1,011 objects in all.
Engine::GameObject& MakeTree() {
    Engine::GameObject& root = Engine::GameObject::Create("root");
    root.AddComponent<Leaf>();
    for (int branch = 0; branch < 10; ++branch) {
        Engine::GameObject& b = Engine::GameObject::Create("branch", &root.transform());
        b.AddComponent<Leaf>();
        for (int twig = 0; twig < 10; ++twig) {
            Engine::GameObject& t = Engine::GameObject::Create("twig", &b.transform());
            t.AddComponent<Leaf>();
            for (int leaf = 0; leaf < 9; ++leaf)
                Engine::GameObject::Create("leaf", &t.transform()).AddComponent<Leaf>();
        }
    }
    return root;
}

void MakeAndDestroyATree(benchmark::State& state) {
    TestSupport::EngineFixture engine;
    for (auto _ : state) {
        Engine::GameObject& root = MakeTree();
        engine.runtime().DestroyImmediate(&root);
        engine.runtime().objects().Compact();
    }
    state.SetItemsProcessed(state.iterations() * 1011);
}
BENCHMARK(MakeAndDestroyATree)->Unit(benchmark::kMicrosecond);

}  // namespace
