#pragma once

// A generic 2D quadtree for finding items near a point. The root square starts around the origin
// and doubles outward whenever an item falls outside it; nodes split on demand down to a minimum
// half width; nodes come from a pool, so clearing and refilling the tree allocates nothing once the
// pool is large enough. A concrete tree says where an item is (GetPos) and whether it fits in a
// node (Contains). An item must not move while it is in the tree: remove it, move it, add it again.
//
// The node pool is filled with its first nodes when the tree first needs one, not in the
// constructor: CreateNode is virtual, and a constructor cannot reach the concrete tree's version.
// Main thread only.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/DebugDrawUtils.h"
#include "foundation/Pool.h"
#include "foundation/QuadTreeNode.h"

namespace HalvernTools {

namespace detail {

// Everything of a tree whose nodes are TNode; CreateNode is left to the concrete tree.
template <class TItem, class TNode>
class QuadTreeCore : public QuadTreeNode<TItem>::QuadTree {
    using Node = QuadTreeNode<TItem>;
    using NodeTree = typename QuadTreeNode<TItem>::QuadTree;

public:
    // More doublings than any float square can take (from the smallest to the largest float is
    // fewer than 300): a root that still does not contain the item by then never will.
    static constexpr int maxRootGrowths = 300;

    QuadTreeCore(float minHalfWidthValue, int nodesPoolItemsCount, int startNodeCapacityValue)
        : NodeTree(minHalfWidthValue), startNodeCapacity(startNodeCapacityValue), poolItemsCount(nodesPoolItemsCount) {}

    int startNodeCapacity;   // for the node factory of a concrete tree

    // Stores the item. An item whose position is not finite, or that no root growth can enclose,
    // is refused with a log line.
    void Add(const TItem& item) {
        const Engine::Vector2 pos = this->GetPos(item);
        if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
            Engine::Log::Error("QuadTree: cannot add an item at (%g, %g): the position is not finite",
                               static_cast<double>(pos.x), static_cast<double>(pos.y));
            return;
        }
        if (!root) {
            root = TakeNode();
            root->Init(Engine::Vector2(0.0f, 0.0f),
                       4.0f * this->minHalfWidth + 1.97f * std::max(std::abs(pos.x), std::abs(pos.y)));
        }
        int growths = 0;
        while (!this->Contains(*root, item)) {
            if (++growths > maxRootGrowths) {
                Engine::Log::Error("QuadTree: cannot add an item at (%g, %g): no root square contains it",
                                   static_cast<double>(pos.x), static_cast<double>(pos.y));
                return;
            }
            GrowTowards(pos);
        }
        root->Add(pos, item);
    }

    // Removes the item, found by its current position; nothing when it is not in the tree.
    void Remove(const TItem& item) {
        if (root) root->Remove(this->GetPos(item), item);
    }

    // Lazy: the items within distance r of pos (see QuadTreeNode::GetCloseItems).
    [[nodiscard]] QuadTreeItems<TItem> GetCloseItems(Engine::Vector2 pos, float r) const {
        if (!root) return {};
        return root->GetCloseItems(pos, r);
    }

    // Returns every node to the pool and empties the tree; the next Add starts a new root.
    void Clear() {
        if (root) DestroyNode(std::move(root));
    }

    // From the root: a node the condition refuses goes to onClosedNodeFound and is not looked into;
    // an accepted node gives its own items to onItemFound, then its children follow in slot order.
    void IteratePartialOpening(const std::function<void(TNode&)>& onClosedNodeFound,
                               const std::function<void(const TItem&)>& onItemFound,
                               const std::function<bool(TNode&)>& openingCondition) {
        if (root) IterateOpening(*root, onClosedNodeFound, onItemFound, openingCondition);
    }

    // One-frame debug lines: each node's square in quadColor (when drawQuads) and a cross of half
    // size vertexSize in itemColor at every item (when drawItems); transform maps the tree's plane
    // into 3D.
    void DebugDraw(bool drawQuads, bool drawItems, const std::function<Engine::Vector3(Engine::Vector2)>& transform,
                   float vertexSize, Engine::Color quadColor, Engine::Color itemColor) const {
        if (root) DrawNode(*root, drawQuads, drawItems, transform, vertexSize, quadColor, itemColor);
    }

    [[nodiscard]] TNode* rootNode() const noexcept { return root.get(); }
    // The node pool, filled with its first nodes on first use.
    [[nodiscard]] Pool<std::unique_ptr<TNode>>& nodesPool() {
        if (!pool) {
            pool.emplace(poolItemsCount, [this] { return CreateNode(); });
        }
        return *pool;
    }

    void CreateChild(Node& node, QuadPos pos) override {
        const float h = node.childHalfWidth();
        const bool xGreater = pos == QuadPos::XY || pos == QuadPos::Xy;
        const bool yGreater = pos == QuadPos::XY || pos == QuadPos::xY;
        const Engine::Vector2 childCenter(node.center.x + (xGreater ? h : -h), node.center.y + (yGreater ? h : -h));
        std::unique_ptr<TNode> child = TakeNode();
        child->Init(childCenter, h);
        node.children[static_cast<std::size_t>(pos)] = std::move(child);
    }

    void ClearChildren(Node& node) override {
        for (auto& slot : node.children) {
            if (slot) DestroyNode(std::unique_ptr<TNode>(static_cast<TNode*>(slot.release())));
        }
    }

protected:
    // A fresh node for the pool.
    [[nodiscard]] virtual std::unique_ptr<TNode> CreateNode() = 0;

private:
    std::unique_ptr<TNode> TakeNode() { return nodesPool().Get(); }

    // Clears the node (its items, then all its children) and returns it to the pool.
    void DestroyNode(std::unique_ptr<TNode> node) {
        node->Clear();
        nodesPool().Return(std::move(node));
    }

    // The new root has twice the half width, its center moved by the old half width toward pos on
    // each axis; the old root becomes its child in the quadrant that holds the old center.
    void GrowTowards(Engine::Vector2 pos) {
        const Engine::Vector2 c = root->center;
        const float h = root->halfWidth;
        std::unique_ptr<TNode> grown = TakeNode();
        grown->Init(Engine::Vector2(c.x + (pos.x > c.x ? h : -h), c.y + (pos.y > c.y ? h : -h)), 2.0f * h);
        const QuadPos oldPos = grown->GetChildQuadPos(c);
        grown->children[static_cast<std::size_t>(oldPos)] = std::move(root);
        root = std::move(grown);
    }

    void IterateOpening(TNode& node, const std::function<void(TNode&)>& onClosedNodeFound,
                        const std::function<void(const TItem&)>& onItemFound,
                        const std::function<bool(TNode&)>& openingCondition) {
        if (!openingCondition(node)) {
            onClosedNodeFound(node);
            return;
        }
        for (const TItem& item : node.items) onItemFound(item);
        for (auto& child : node.children) {
            if (child) IterateOpening(static_cast<TNode&>(*child), onClosedNodeFound, onItemFound, openingCondition);
        }
    }

    void DrawNode(const Node& node, bool drawQuads, bool drawItems,
                  const std::function<Engine::Vector3(Engine::Vector2)>& transform, float vertexSize,
                  Engine::Color quadColor, Engine::Color itemColor) const {
        if (drawQuads) {
            const float cx = node.center.x;
            const float cy = node.center.y;
            const float h = node.halfWidth;
            const Engine::Vector3 a = transform(Engine::Vector2(cx + h, cy + h));
            const Engine::Vector3 b = transform(Engine::Vector2(cx + h, cy - h));
            const Engine::Vector3 c = transform(Engine::Vector2(cx - h, cy + h));
            const Engine::Vector3 d = transform(Engine::Vector2(cx - h, cy - h));
            Engine::Debug::DrawLine(a, b, quadColor);
            Engine::Debug::DrawLine(b, d, quadColor);
            Engine::Debug::DrawLine(d, c, quadColor);
            Engine::Debug::DrawLine(c, a, quadColor);
        }
        if (drawItems) {
            for (const TItem& item : node.items) {
                DebugDrawUtils::DrawCross(transform(this->GetPos(item)), vertexSize, itemColor);
            }
        }
        for (const auto& child : node.children) {
            if (child) DrawNode(*child, drawQuads, drawItems, transform, vertexSize, quadColor, itemColor);
        }
    }

    int poolItemsCount;
    std::optional<Pool<std::unique_ptr<TNode>>> pool;
    std::unique_ptr<TNode> root;   // none while the tree is empty
};

}  // namespace detail

// A tree whose nodes are TNode (a QuadTreeNode<TItem> or a class derived from it). A concrete tree
// supplies GetPos, Contains and CreateNode.
template <class TItem, class TNode = QuadTreeNode<TItem>>
class QuadTree : public detail::QuadTreeCore<TItem, TNode> {
public:
    explicit QuadTree(float minHalfWidthValue, int nodesPoolItemsCount = 100, int startCapacity = 2)
        : detail::QuadTreeCore<TItem, TNode>(minHalfWidthValue, nodesPoolItemsCount, startCapacity) {}
};

// A tree of plain nodes: a pool of 100 nodes, a start node capacity of 2, and nodes whose item list
// has the default capacity. A concrete tree supplies GetPos and Contains.
template <class TItem>
class QuadTree<TItem, QuadTreeNode<TItem>> : public detail::QuadTreeCore<TItem, QuadTreeNode<TItem>> {
public:
    explicit QuadTree(float minHalfWidthValue)
        : detail::QuadTreeCore<TItem, QuadTreeNode<TItem>>(minHalfWidthValue, 100, 2) {}

protected:
    [[nodiscard]] std::unique_ptr<QuadTreeNode<TItem>> CreateNode() override {
        return std::make_unique<QuadTreeNode<TItem>>(this);
    }
};

}  // namespace HalvernTools
