// The quadtree rebuilt every frame from moving points, and its radius query: the tree's pooled
// nodes are meant to make the rebuild allocation-free once the pool is large enough.

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/QuadTree.h"

namespace {

using Engine::Vector2;

struct Point {
    int id = 0;
    Vector2 pos;
};

// Tells the tree where a Point lies; both overrides go by pos alone, so id plays no part in
// placement.
class PointTree final : public HalvernTools::QuadTree<Point> {
public:
    PointTree() : HalvernTools::QuadTree<Point>(1.0f) {}
    [[nodiscard]] Vector2 GetPos(const Point& item) const override { return item.pos; }
    [[nodiscard]] bool Contains(const HalvernTools::QuadTreeNode<Point>& node, const Point& item) const override {
        return node.Contains(item.pos);
    }
};

std::vector<Point> RandomPoints(int count) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-200.0f, 200.0f);
    std::vector<Point> points;
    // Braces evaluate left to right, so x takes the first draw and y the second.
    for (int i = 0; i < count; ++i) points.push_back({i, {coordinate(random), coordinate(random)}});
    return points;
}

void QuadTreeRebuild(benchmark::State& state) {
    const std::vector<Point> points = RandomPoints(static_cast<int>(state.range(0)));
    // Outlives the iterations, so a rebuild after Clear can reuse what earlier ones allocated.
    PointTree tree;
    for (auto _ : state) {
        tree.Clear();
        for (const Point& p : points) tree.Add(p);
        benchmark::DoNotOptimize(tree.rootNode());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(QuadTreeRebuild)->Arg(1000);

void QuadTreeRadiusQuery(benchmark::State& state) {
    // 10000 points on 400 by 400 units are one per 16 square units: a query finds about 20 at
    // radius 10 and about 490 at radius 50.
    const std::vector<Point> points = RandomPoints(10000);
    PointTree tree;
    for (const Point& p : points) tree.Add(p);
    const float radius = static_cast<float>(state.range(0));
    float x = 0.0f;
    for (auto _ : state) {
        int found = 0;
        for (const Point& p : tree.GetCloseItems({x, 0.0f}, radius)) found += p.id & 1;
        benchmark::DoNotOptimize(found);
        // Moves the centre so that queries cross different parts of the tree: 0, 7 up to 154, then
        // -150, -143 up to 151, and back to -150.
        x = x > 150.0f ? -150.0f : x + 7.0f;
    }
}
BENCHMARK(QuadTreeRadiusQuery)->Arg(10)->Arg(50);

}  // namespace
