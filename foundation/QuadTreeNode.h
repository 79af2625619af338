#pragma once

// A square node of a 2D quadtree (see QuadTree.h): the items stored in it, up to four children
// (one per quadrant), and lazy walks over its subtree. Nodes are made and owned by their tree;
// each child slot owns its child. The tree as a node sees it is QuadTreeNode<TItem>::QuadTree.
// Main thread only; changing a tree while walking it is a caller error.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace HalvernTools {

// The four quadrants; a capital letter is the greater side of that axis.
enum class QuadPos { XY = 0, Xy = 1, xY = 2, xy = 3 };

template <class TItem>
class QuadTreeItems;

template <class TItem>
class QuadTreeNode {
public:
    // The tree as its nodes see it.
    class QuadTree {
    public:
        explicit QuadTree(float minHalfWidthValue) noexcept : minHalfWidth(minHalfWidthValue) {}
        virtual ~QuadTree() = default;
        QuadTree(const QuadTree&) = delete;
        QuadTree& operator=(const QuadTree&) = delete;

        float minHalfWidth;   // nodes whose children would be smaller do not split

        // Puts a new child into the node's slot pos.
        virtual void CreateChild(QuadTreeNode& node, QuadPos pos) = 0;
        [[nodiscard]] virtual Engine::Vector2 GetPos(const TItem& item) const = 0;
        // Whether the item belongs inside the node's square.
        [[nodiscard]] virtual bool Contains(const QuadTreeNode& node, const TItem& item) const = 0;
        // Destroys every child of the node and empties its slots.
        virtual void ClearChildren(QuadTreeNode& node) = 0;
    };

    explicit QuadTreeNode(QuadTree* owner, int itemsStartCapacity = 0) : quadTree(owner) {
        if (itemsStartCapacity > 0) items.reserve(static_cast<std::size_t>(itemsStartCapacity));
    }
    virtual ~QuadTreeNode() = default;
    QuadTreeNode(const QuadTreeNode&) = delete;
    QuadTreeNode& operator=(const QuadTreeNode&) = delete;

    std::vector<TItem> items;                                   // stored in this node itself
    std::array<std::unique_ptr<QuadTreeNode>, 4> children{};    // indexed by QuadPos
    Engine::Vector2 center;
    float halfWidth = 0.0f;                                     // the square is center +- halfWidth
    QuadTree* quadTree = nullptr;

    virtual void Init(Engine::Vector2 newCenter, float newHalfWidth) {
        center = newCenter;
        halfWidth = newHalfWidth;
    }

    // --- Children by quadrant
    [[nodiscard]] QuadTreeNode* XY() const noexcept { return Child(QuadPos::XY); }
    [[nodiscard]] QuadTreeNode* Xy() const noexcept { return Child(QuadPos::Xy); }
    [[nodiscard]] QuadTreeNode* xY() const noexcept { return Child(QuadPos::xY); }
    [[nodiscard]] QuadTreeNode* xy() const noexcept { return Child(QuadPos::xy); }
    [[nodiscard]] QuadTreeNode* Child(QuadPos pos) const noexcept {
        return children[static_cast<std::size_t>(pos)].get();
    }

    // --- Derived values
    [[nodiscard]] float childHalfWidth() const noexcept { return halfWidth * 0.5f; }
    // Just above sqrt(2) * halfWidth: the circle around the square.
    [[nodiscard]] float boundingRadius() const noexcept { return halfWidth * 1.415f; }
    [[nodiscard]] bool isMinimum() const noexcept { return childHalfWidth() < quadTree->minHalfWidth; }
    [[nodiscard]] bool hasChildren() const noexcept {
        for (const auto& child : children) {
            if (child) return true;
        }
        return false;
    }

    // Strict: a point on the border is outside.
    [[nodiscard]] bool Contains(Engine::Vector2 pos) const noexcept {
        return std::abs(pos.x - center.x) < halfWidth && std::abs(pos.y - center.y) < halfWidth;
    }
    // A coordinate equal to the center's goes to the smaller side.
    [[nodiscard]] QuadPos GetChildQuadPos(Engine::Vector2 pos) const noexcept {
        const bool xGreater = pos.x > center.x;
        const bool yGreater = pos.y > center.y;
        if (xGreater) return yGreater ? QuadPos::XY : QuadPos::Xy;
        return yGreater ? QuadPos::xY : QuadPos::xy;
    }
    [[nodiscard]] QuadTreeNode* GetChild(Engine::Vector2 pos) const noexcept { return Child(GetChildQuadPos(pos)); }

    // Stores the item in the deepest node that contains it. The child of the item's quadrant is
    // created even when the item then does not fit in it.
    void Add(Engine::Vector2 itemPos, const TItem& item) {
        if (!isMinimum()) {
            auto& slot = children[static_cast<std::size_t>(GetChildQuadPos(itemPos))];
            if (!slot) quadTree->CreateChild(*this, GetChildQuadPos(itemPos));
            if (slot && quadTree->Contains(*slot, item)) {
                slot->Add(itemPos, item);
                return;
            }
        }
        items.push_back(item);
    }
    // Removes the first equal entry along the item's path; nothing when it is not there.
    void Remove(Engine::Vector2 itemPos, const TItem& item) {
        for (QuadTreeNode* node = this; node != nullptr; node = node->GetChild(itemPos)) {
            for (auto it = node->items.begin(); it != node->items.end(); ++it) {
                if (*it == item) {
                    node->items.erase(it);
                    return;
                }
            }
        }
    }

    // Lazy: the subtree's items, own ones first in list order (null entries skipped), then each
    // child's in slot order.
    [[nodiscard]] QuadTreeItems<TItem> GetAllItems() const { return QuadTreeItems<TItem>(this); }
    // Lazy: the subtree's items within distance r of pos (strictly), except that a whole node whose
    // bounding circle lies inside the query circle is taken without distance tests.
    [[nodiscard]] QuadTreeItems<TItem> GetCloseItems(Engine::Vector2 pos, float r) const {
        return QuadTreeItems<TItem>(this, pos, r);
    }

    // Empties items and has the tree destroy all children.
    void Clear() {
        items.clear();
        quadTree->ClearChildren(*this);
    }
};

// A lazy walk over a node's subtree (see GetAllItems and GetCloseItems). It reads the tree as it
// goes; the tree must not change while a walk is under way.
template <class TItem>
class QuadTreeItems {
    using Node = QuadTreeNode<TItem>;

public:
    QuadTreeItems() = default;
    explicit QuadTreeItems(const Node* start) : root(start) {}
    QuadTreeItems(const Node* start, Engine::Vector2 pos, float r)
        : root(start), center(pos), radius(r), filtered(true) {}

    class iterator {
    public:
        using value_type = TItem;
        using difference_type = std::ptrdiff_t;
        using reference = const TItem&;

        iterator() = default;
        reference operator*() const { return *current; }
        const TItem* operator->() const { return current; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const iterator& it, std::default_sentinel_t) noexcept { return it.current == nullptr; }

    private:
        friend class QuadTreeItems;
        enum class Reach { Out, Whole, Partly };
        struct Frame {
            const Node* node = nullptr;
            bool whole = false;            // take every item without a distance test
            std::size_t nextItem = 0;
            std::size_t nextChild = 0;
        };

        iterator(const QuadTreeItems& range) : pos(range.center), r(range.radius) {
            if (range.root == nullptr) return;
            const Reach reach = range.filtered ? ReachOf(*range.root) : Reach::Whole;
            if (reach != Reach::Out) stack.push_back({range.root, reach == Reach::Whole});
            Advance();
        }

        [[nodiscard]] Reach ReachOf(const Node& node) const {
            const float d2 = (node.center - pos).sqrMagnitude();
            const float br = node.boundingRadius();
            if (d2 > (r + br) * (r + br)) return Reach::Out;
            const float inner = std::max(0.0f, r - br);
            if (d2 < inner * inner) return Reach::Whole;
            return Reach::Partly;
        }

        void Advance() {
            current = nullptr;
            while (!stack.empty()) {
                Frame& frame = stack.back();
                const Node& node = *frame.node;
                if (frame.nextItem < node.items.size()) {
                    const TItem& item = node.items[frame.nextItem++];
                    if (frame.whole) {
                        if (IsNull(item)) continue;
                    } else if (!((node.quadTree->GetPos(item) - pos).sqrMagnitude() < r * r)) {
                        continue;
                    }
                    current = &item;
                    return;
                }
                if (frame.nextChild < node.children.size()) {
                    const Node* child = node.children[frame.nextChild++].get();
                    if (child == nullptr) continue;
                    const bool whole = frame.whole;   // frame is not used after the push below
                    const Reach reach = whole ? Reach::Whole : ReachOf(*child);
                    if (reach != Reach::Out) stack.push_back({child, reach == Reach::Whole});
                    continue;
                }
                stack.pop_back();
            }
        }

        static bool IsNull(const TItem& item) {
            if constexpr (requires { item == nullptr; }) {
                return static_cast<bool>(item == nullptr);
            } else {
                return false;
            }
        }

        std::vector<Frame> stack;
        const TItem* current = nullptr;
        Engine::Vector2 pos;
        float r = 0.0f;
    };

    [[nodiscard]] iterator begin() const { return iterator(*this); }
    [[nodiscard]] std::default_sentinel_t end() const noexcept { return {}; }

private:
    const Node* root = nullptr;
    Engine::Vector2 center;
    float radius = 0.0f;
    bool filtered = false;
};

}  // namespace HalvernTools
