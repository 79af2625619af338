/*
 * Drives the quad tree through small concrete trees of points: growth of the root, radius queries,
 * removal, node pooling, partial traversal and debug drawing. The derived trees supply an item's
 * position and the containment test, and the tree calls back into them. Query results are reduced
 * to sorted ids, so the checks do not depend on the order in which nodes are visited. Random data
 * comes from fixed seeds and is compared with a plain scan over the points.
 */
#include "foundation/QuadTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Engine::Vector2;
using namespace HalvernTools;

// Equality looks at the id alone, so a copy with another position still equals the original. The
// removal test depends on this.
struct Point {
    int id = 0;
    Vector2 pos;
    friend bool operator==(const Point& a, const Point& b) { return a.id == b.id; }
};

class PointTree final : public QuadTree<Point> {
public:
    explicit PointTree(float minHalfWidthValue) : QuadTree<Point>(minHalfWidthValue) {}
    [[nodiscard]] Vector2 GetPos(const Point& item) const override { return item.pos; }
    [[nodiscard]] bool Contains(const QuadTreeNode<Point>& node, const Point& item) const override {
        return node.Contains(item.pos);
    }
};

// A node type of its own, so the tree's factory can count the nodes it makes.
class CountedNode final : public QuadTreeNode<Point> {
public:
    using QuadTreeNode<Point>::QuadTreeNode;
};

// Overrides the node factory to count each node made, which shows whether the pool reuses nodes or
// creates new ones.
class CountingTree final : public QuadTree<Point, CountedNode> {
public:
    CountingTree(float minHalfWidthValue, int poolCount) : QuadTree<Point, CountedNode>(minHalfWidthValue, poolCount) {}
    int created = 0;
    [[nodiscard]] Vector2 GetPos(const Point& item) const override { return item.pos; }
    [[nodiscard]] bool Contains(const QuadTreeNode<Point>& node, const Point& item) const override {
        return node.Contains(item.pos);
    }

protected:
    [[nodiscard]] std::unique_ptr<CountedNode> CreateNode() override {
        ++created;
        return std::make_unique<CountedNode>(this, startNodeCapacity);
    }
};

// Sorts the ids so that results can be compared with ascending lists and searched with
// binary_search.
template <class Range>
std::vector<int> Ids(const Range& range) {
    std::vector<int> ids;
    for (const Point& p : range) ids.push_back(p.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Ids equal the indices, so points[5] has id 5. The braces fix the order in which x and y are
// drawn, which keeps the sequence repeatable for a seed.
std::vector<Point> RandomPoints(std::mt19937& random, int count, float spread) {
    std::uniform_real_distribution<float> coordinate(-spread, spread);
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) points.push_back({i, {coordinate(random), coordinate(random)}});
    return points;
}

TEST(QuadTree, FirstRootIsSizedAroundTheOriginFromTheFirstItem) {
    PointTree tree(1.0f);
    tree.Add({1, {10.0f, 0.0f}});
    ASSERT_NE(tree.rootNode(), nullptr);
    EXPECT_EQ(tree.rootNode()->center, Vector2(0.0f, 0.0f));
    // With a minimum half width of 1, the expected size is 4 + 1.97 * 10 = 23.7. The same sum with
    // distance 1 gives the 5.97 expected after Clear.
    EXPECT_FLOAT_EQ(tree.rootNode()->halfWidth, 23.7f);
}

TEST(QuadTree, RootDoublesTowardsAFarItemAndKeepsTheOldRootAsAChild) {
    PointTree tree(1.0f);
    tree.Add({1, {10.0f, 0.0f}});
    const QuadTreeNode<Point>* oldRoot = tree.rootNode();
    // Half width 47.4 around x 23.7 reaches only 71.1, so one doubling is not enough and a second
    // is needed. The first goes towards negative y because a tie on the center line counts as the
    // smaller side; the second goes towards positive y, as 0 lies above -23.7.
    tree.Add({2, {100.0f, 0.0f}});
    const QuadTreeNode<Point>* root = tree.rootNode();
    // 23.7 -> 47.4 centred (23.7, -23.7) -> 94.8 centred (71.1, 23.7).
    EXPECT_FLOAT_EQ(root->halfWidth, 94.8f);
    EXPECT_FLOAT_EQ(root->center.x, 71.1f);
    EXPECT_FLOAT_EQ(root->center.y, 23.7f);
    const QuadTreeNode<Point>* middle = root->xy();
    ASSERT_NE(middle, nullptr);
    EXPECT_FLOAT_EQ(middle->halfWidth, 47.4f);
    EXPECT_EQ(middle->xY(), oldRoot) << "the first root sits where its center lies in the grown one";
    EXPECT_EQ(Ids(tree.GetCloseItems({0.0f, 0.0f}, 1000.0f)), (std::vector<int>{1, 2}));
}

TEST(QuadTree, CenterLinesGoToTheSmallerSideAndBordersAreOutside) {
    PointTree tree(1.0f);
    // A node can be used without being part of the tree's structure, but it needs Init to get its
    // center and half width first.
    QuadTreeNode<Point> node(&tree);
    node.Init({0.0f, 0.0f}, 2.0f);
    struct Case {
        Vector2 pos;
        QuadPos quadrant;
        bool inside;
    };
    // A coordinate above the center gives the upper-case letter, one at or below it the lower-case
    // letter. Positions on the border still get a quadrant although the node does not contain
    // them.
    const Case cases[] = {{{1.0f, 1.0f}, QuadPos::XY, true},  {{1.0f, -1.0f}, QuadPos::Xy, true},
                          {{-1.0f, 1.0f}, QuadPos::xY, true}, {{-1.0f, -1.0f}, QuadPos::xy, true},
                          {{0.0f, 1.0f}, QuadPos::xY, true},  {{1.0f, 0.0f}, QuadPos::Xy, true},
                          {{0.0f, 0.0f}, QuadPos::xy, true},  {{2.0f, 0.0f}, QuadPos::Xy, false},
                          {{0.0f, -2.0f}, QuadPos::xy, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos.x << " " << c.pos.y);
        EXPECT_EQ(node.GetChildQuadPos(c.pos), c.quadrant);
        EXPECT_EQ(node.Contains(c.pos), c.inside);
    }
}

TEST(QuadTree, CloseItemsMatchBruteForceOnRandomPoints) {
    std::mt19937 random(7);
    // A small minimum allows a deep tree and a large one a shallow tree; the answers must not
    // depend on it.
    for (const float minHalfWidth : {0.5f, 4.0f, 50.0f}) {
        SCOPED_TRACE(testing::Message() << "minHalfWidth " << minHalfWidth);
        PointTree tree(minHalfWidth);
        const std::vector<Point> points = RandomPoints(random, 600, 100.0f);
        for (const Point& p : points) tree.Add(p);
        // Queries range up to 120 while the points stop at 100, so some of them start outside the
        // populated area.
        std::uniform_real_distribution<float> coordinate(-120.0f, 120.0f);
        std::uniform_real_distribution<float> radius(0.0f, 80.0f);
        for (int query = 0; query < 60; ++query) {
            const Vector2 pos(coordinate(random), coordinate(random));
            const float r = radius(random);
            std::vector<int> expected;
            for (const Point& p : points) {
                // The strict comparison matches the tree's own rule for the radius. The ids are
                // gathered in ascending order, ready to compare with the sorted result.
                if ((p.pos - pos).sqrMagnitude() < r * r) expected.push_back(p.id);
            }
            ASSERT_EQ(Ids(tree.GetCloseItems(pos, r)), expected) << "query " << query;
        }
        EXPECT_EQ(Ids(tree.rootNode()->GetAllItems()).size(), points.size());
    }
}

TEST(QuadTree, ItemAtExactlyTheRadiusIsNotReturnedByADistanceTest) {
    PointTree tree(10.0f);
    tree.Add({1, {3.0f, 4.0f}});
    // The point (3, 4) lies exactly 5 from the origin, and the limit itself is excluded.
    EXPECT_TRUE(Ids(tree.GetCloseItems({0.0f, 0.0f}, 5.0f)).empty());
    EXPECT_EQ(Ids(tree.GetCloseItems({0.0f, 0.0f}, 5.001f)), (std::vector<int>{1}));
}

TEST(QuadTree, EmptyAndClearedTreesFindNothingAndTheNextAddStartsANewRoot) {
    PointTree tree(1.0f);
    EXPECT_TRUE(Ids(tree.GetCloseItems({0.0f, 0.0f}, 1e9f)).empty());
    tree.Add({1, {500.0f, 500.0f}});
    tree.Add({2, {-3.0f, 2.0f}});
    tree.Clear();
    EXPECT_EQ(tree.rootNode(), nullptr);
    EXPECT_TRUE(Ids(tree.GetCloseItems({0.0f, 0.0f}, 1e9f)).empty());
    tree.Add({3, {1.0f, 0.0f}});
    // The size follows from the new item alone; nothing remains of the much larger root that the
    // item at (500, 500) required.
    EXPECT_FLOAT_EQ(tree.rootNode()->halfWidth, 4.0f + 1.97f);
    EXPECT_EQ(Ids(tree.GetCloseItems({0.0f, 0.0f}, 1e9f)), (std::vector<int>{3}));
}

TEST(QuadTree, NodesAreMadeOnFirstUseAndClearAndRefillDoNotGrowThePool) {
    CountingTree tree(1.0f, 100);
    // A virtual call from the base constructor would not reach the CreateNode override, so the
    // pool has to wait for the first Add.
    EXPECT_EQ(tree.created, 0) << "no node is made while the tree is being constructed";
    tree.Add({0, {1.0f, 1.0f}});
    EXPECT_EQ(tree.created, 100) << "the pool starts with its full count";
    std::mt19937 random(3);
    const std::vector<Point> points = RandomPoints(random, 2000, 300.0f);
    for (const Point& p : points) tree.Add(p);
    const int afterFirstFill = tree.created;
    EXPECT_GT(afterFirstFill, 100);
    EXPECT_EQ(tree.nodesPool().totalItemsCount(), afterFirstFill);
    for (int round = 0; round < 3; ++round) {
        tree.Clear();
        // Repeats the same items in the same order, so the tree takes the same shape and needs the
        // same number of nodes. One extra node would mean that Clear had not returned them all to
        // the pool.
        tree.Add({0, {1.0f, 1.0f}});
        for (const Point& p : points) tree.Add(p);
        EXPECT_EQ(tree.created, afterFirstFill) << "round " << round;
    }
}

TEST(QuadTree, RemoveFindsTheItemByItsPositionAndIgnoresAbsentOnes) {
    PointTree tree(1.0f);
    std::mt19937 random(11);
    const std::vector<Point> points = RandomPoints(random, 200, 50.0f);
    for (const Point& p : points) tree.Add(p);
    tree.Remove(points[5]);
    tree.Remove(points[5]);
    tree.Remove({999, {1.0f, 1.0f}});
    // The id still matches a stored item, but the search goes by the new position, so the original
    // stays in the tree. Callers have to remove an item using the position it was added with.
    Point moved = points[6];
    moved.pos = moved.pos + Vector2(30.0f, 30.0f);
    tree.Remove(moved);   // looked up at its new position: not found there
    const std::vector<int> ids = Ids(tree.GetCloseItems({0.0f, 0.0f}, 1e6f));
    EXPECT_EQ(ids.size(), points.size() - 1);
    EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), 5));
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), 6));
}

TEST(QuadTree, PositionsThatNoSquareCanHoldAreRefusedWithALogLine) {
    TestSupport::LogCapture log;
    PointTree tree(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // No amount of doubling makes a square contain NaN or infinity. The first two arrive while the
    // tree is still empty, and the valid item after them must be accepted as usual.
    tree.Add({1, {nan, 0.0f}});
    tree.Add({2, {0.0f, inf}});
    tree.Add({3, {5.0f, 5.0f}});
    tree.Add({4, {-inf, 1.0f}});
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(Ids(tree.GetCloseItems({0.0f, 0.0f}, 1e9f)), (std::vector<int>{3}));

    PointTree degenerate(0.0f);   // a first item at the origin gives a root of half width 0
    // Doubling 0 stays 0, and a border counts as outside, so the root can never contain even its
    // own center.
    degenerate.Add({5, {0.0f, 0.0f}});
    EXPECT_EQ(log.Errors().size(), 4u) << "the bounded growth gives up instead of looping";
}

TEST(QuadTree, PartialOpeningReportsClosedNodesAndOpenItems) {
    PointTree tree(1.0f);
    tree.Add({1, {10.0f, 10.0f}});
    tree.Add({2, {-10.0f, -10.0f}});
    tree.Add({3, {0.5f, 0.5f}});
    // The predicate compares with this width, so it opens the root and refuses the smaller nodes
    // below it.
    const float rootHalf = tree.rootNode()->halfWidth;
    std::vector<int> found;
    int closed = 0;
    tree.IteratePartialOpening([&closed](QuadTreeNode<Point>& /*node*/) { ++closed; },
                               [&found](const Point& p) { found.push_back(p.id); },
                               [rootHalf](QuadTreeNode<Point>& node) { return node.halfWidth >= rootHalf; });
    EXPECT_TRUE(found.empty()) << "the items sit below the root";
    // Items 1 and 3 share one quadrant and item 2 lies in the opposite one, so only two children
    // exist. A refused node is reported once and its contents are not visited.
    EXPECT_EQ(closed, 2) << "both children of the root (XY and xy) are reported closed";
    found.clear();
    closed = 0;
    tree.IteratePartialOpening([&closed](QuadTreeNode<Point>&) { ++closed; },
                               [&found](const Point& p) { found.push_back(p.id); },
                               [](QuadTreeNode<Point>&) { return true; });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(closed, 0);
}

// Counts the node itself plus its existing descendants; child slots may be null.
int CountNodes(const QuadTreeNode<Point>& node) {
    int count = 1;
    for (const auto& child : node.children) {
        if (child) count += CountNodes(*child);
    }
    return count;
}

TEST(QuadTree, DebugDrawMakesFourLinesPerNodeAndACrossPerItem) {
    TestSupport::EngineFixture engine;
    PointTree tree(1.0f);
    const auto toXZ = [](Vector2 p) { return Engine::Vector3(p.x, 0.0f, p.y); };
    tree.DebugDraw(true, true, toXZ, 0.1f, Engine::Color::red, Engine::Color::green);
    EXPECT_TRUE(Engine::Debug::RecordedLines().empty()) << "an empty tree draws nothing";
    tree.Add({1, {1.0f, 2.0f}});
    tree.Add({2, {3.0f, -2.0f}});
    tree.DebugDraw(true, true, toXZ, 0.1f, Engine::Color::red, Engine::Color::green);
    // Holds a reference to the recorder's list, so the last check sees the lines drawn after
    // ClearLines.
    const auto& lines = Engine::Debug::RecordedLines();
    // Each item contributes three lines, so the two items add 6 to the four lines of every node.
    ASSERT_EQ(lines.size(), 4u * static_cast<std::size_t>(CountNodes(*tree.rootNode())) + std::size_t{2} * 3);
    const float h = tree.rootNode()->halfWidth;
    EXPECT_EQ(lines[0].from, Engine::Vector3(h, 0.0f, h));
    EXPECT_EQ(lines[0].color, Engine::Color::red);
    const auto cross = std::find_if(lines.begin(), lines.end(), [](const Engine::DebugLine& line) {
        // The arm runs 0.1 to either side of the item at x = 1, from 1.1 to 0.9, and toXZ has
        // moved the item's y of 2 to z.
        return line.from == Engine::Vector3(1.1f, 0.0f, 2.0f);
    });
    ASSERT_NE(cross, lines.end());
    EXPECT_EQ(cross->to, Engine::Vector3(0.9f, 0.0f, 2.0f));
    EXPECT_EQ(cross->color, Engine::Color::green);
    Engine::Debug::ClearLines();
    // The first flag switches the node outlines off, leaving the 2 * 3 lines of the items.
    tree.DebugDraw(false, true, toXZ, 0.1f, Engine::Color::red, Engine::Color::green);
    EXPECT_EQ(lines.size(), 6u);
}

TEST(QuadTreeNode, AllItemsSkipsNullEntries) {
    class PointerTree final : public QuadTree<const Point*> {
    public:
        PointerTree() : QuadTree<const Point*>(1.0f) {}
        [[nodiscard]] Vector2 GetPos(const Point* const& item) const override { return item->pos; }
        [[nodiscard]] bool Contains(const QuadTreeNode<const Point*>& node, const Point* const& item) const override {
            return node.Contains(item->pos);
        }
    };
    PointerTree tree;
    const Point a{1, {1.0f, 1.0f}};
    tree.Add(&a);
    // Put straight into the list because Add would ask GetPos for a position, which dereferences
    // the pointer.
    tree.rootNode()->items.push_back(nullptr);
    int count = 0;
    for (const Point* p : tree.rootNode()->GetAllItems()) {
        EXPECT_NE(p, nullptr);
        ++count;
    }
    EXPECT_EQ(count, 1);
}

}  // namespace
