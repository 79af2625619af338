/*
 * Walks each root canvas's tree in one recursion, parents before children, which settles sizes and
 * positions and appends batches, clips and items to one flat draw list. What a parent hands down
 * (matrix, alpha, raycast blocking, batch and clip index) travels in a copied struct, so siblings
 * cannot disturb each other. Build then sorts the items by the drawing order of their batches and
 * numbers them. Items name batches and clips by index, so those two lists keep their order after
 * the walk. LayoutSubtree runs the same walk without collecting.
 */
#include "engine/ui/detail/UiPass.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine::detail {
namespace {

std::uint64_t lastLayoutPass = 0;
std::uint64_t runningLayoutPass = 0;

// Marks a layout traversal for its length.
class LayoutPassScope final {
public:
    // Ids come from a counter that only grows, so a traversal nested in another has an id of its
    // own and the outer one returns afterwards: inside pass 5 a nested pass runs as 6, then 5 is
    // current again. The first id is 1, which leaves 0 for "none running".
    LayoutPassScope() noexcept : outer(runningLayoutPass) { runningLayoutPass = ++lastLayoutPass; }
    ~LayoutPassScope() { runningLayoutPass = outer; }
    LayoutPassScope(const LayoutPassScope&) = delete;
    LayoutPassScope& operator=(const LayoutPassScope&) = delete;

private:
    std::uint64_t outer;
};

bool Active(const Component* component) { return component != nullptr && component->isActiveAndEnabled(); }

// The render mode and camera come from the root canvas, while the sorting order is passed in
// because a nested canvas may bring its own.
UiDrawBatch MakeBatch(Canvas& canvas, const Canvas& root, int sortingOrder) {
    UiDrawBatch batch;
    batch.canvas = &canvas;
    batch.renderMode = root.renderMode;
    batch.sortingOrder = sortingOrder;
    Camera* camera = root.eventCamera();
    batch.camera = camera;
    // A camera canvas without a camera is treated as an overlay.
    batch.overlay = root.renderMode == RenderMode::ScreenSpaceOverlay ||
                    (root.renderMode == RenderMode::ScreenSpaceCamera && camera == nullptr);
    return batch;
}

// The world x, y bounds of an overlay item's corners: p = translation + x * column0 + y * column1.
void SetScreenBounds(UiDrawItem& item) {
    const Matrix4x4& m = item.world;
    const Rect& r = item.rect;
    const float xs[2] = {r.xMin(), r.xMax()};
    const float ys[2] = {r.yMin(), r.yMax()};
    // The bounds start inside out so that the first corner replaces them. All four corners count
    // because the item may be turned: a 10 by 4 rectangle from the origin, turned by 90 degrees,
    // spans x -4 to 0 and y 0 to 10.
    float lowX = Mathf::Infinity;
    float lowY = Mathf::Infinity;
    float highX = -Mathf::Infinity;
    float highY = -Mathf::Infinity;
    for (const float x : xs) {
        for (const float y : ys) {
            const float px = m.m03 + m.m00 * x + m.m01 * y;
            const float py = m.m13 + m.m10 * x + m.m11 * y;
            lowX = std::min(lowX, px);
            lowY = std::min(lowY, py);
            highX = std::max(highX, px);
            highY = std::max(highY, py);
        }
    }
    item.boundsMin = {lowX, lowY};
    item.boundsMax = {highX, highY};
}

// The node's local-to-world matrix from its parent's. Most UI nodes are neither turned nor scaled:
// for those only the translation changes, which saves the full product.
Matrix4x4 ChildWorld(const Matrix4x4& parent, const Transform& node) {
    const Vector3 p = node.localPosition();
    const Quaternion r = node.localRotation();
    const Vector3 s = node.localScale();
    // The comparison is exact on purpose: a node that is only nearly unturned or unscaled takes
    // the full product below, which is slower but loses nothing.
    if (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && r.w == 1.0f && s.x == 1.0f && s.y == 1.0f && s.z == 1.0f) {
        Matrix4x4 world = parent;
        // The parent's other columns stay as they are; the new translation is the parent's matrix
        // applied to the local position. With a parent scaled by 2 at x 100, a child at x 10 lands
        // at 120.
        world.m03 = parent.m00 * p.x + parent.m01 * p.y + parent.m02 * p.z + parent.m03;
        world.m13 = parent.m10 * p.x + parent.m11 * p.y + parent.m12 * p.z + parent.m13;
        world.m23 = parent.m20 * p.x + parent.m21 * p.y + parent.m22 * p.z + parent.m23;
        world.m33 = parent.m30 * p.x + parent.m31 * p.y + parent.m32 * p.z + parent.m33;
        return world;
    }
    return parent * Matrix4x4::TRS(p, r, s);
}

}  // namespace

std::uint64_t UiPass::CurrentLayoutPass() noexcept { return runningLayoutPass; }

void UiPass::TakeOverPosition(RectTransform& child, const Rect& parentRect) { child.Sync(parentRect); }

void UiPass::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    if (axis == 0) {
        child.anchorMinValue.x = 0.0f;
        child.anchorMaxValue.x = 0.0f;
        child.sizeDeltaValue.x = size;
        // Both anchors coincide, so the size delta is the whole size, and the anchored position is
        // that of the pivot: position 10, size 40 and pivot 0.5 give 30.
        child.anchoredPositionValue.x = position + size * child.pivotValue.x;
    } else {
        child.anchorMinValue.y = 1.0f;
        child.anchorMaxValue.y = 1.0f;
        child.sizeDeltaValue.y = size;
        // Local y grows upwards, so an inset from the top is negative, and the pivot is measured
        // from the top edge: position 10, size 40 and pivot 0.5 give -30.
        child.anchoredPositionValue.y = -position - size * (1.0f - child.pivotValue.y);
    }
}

void UiPass::FitSize(RectTransform& node, Vector2 parentSize) {
    const ContentSizeFitter* fitter = node.attachments().sizeFitter;
    if (!Active(fitter)) return;
    for (int axis = 0; axis < 2; ++axis) {
        // The x size delta is already written when the height is asked for, so a height that
        // depends on the width can use the new one.
        const ContentSizeFitter::FitMode mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
        if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
        // A node stretched across a parent 200 wide that wants 150 gets a size delta of -50; with
        // coinciding anchors the delta is the wanted size itself.
        const float wanted = mode == ContentSizeFitter::FitMode::MinSize ? LayoutUtility::GetMinSize(node, axis)
                                                                         : LayoutUtility::GetPreferredSize(node, axis);
        // The size delta is what the rectangle has beyond the stretch of its anchors.
        node.sizeDeltaValue[axis] = wanted - parentSize[axis] * (node.anchorMaxValue[axis] - node.anchorMinValue[axis]);
    }
}

void UiPass::Visit(Transform& node, const Rect& parentRect, const Inherited& inherited, bool isRoot, Context& context) {
    RectTransform* rect = AsRectTransform(&node);
    // Stays a default rectangle for a node without a rect transform, and its children get that as
    // their parent's.
    Rect own;
    if (rect != nullptr) {
        // The order matters: the anchored values are synchronised first, a fitter may then change
        // the size, and only after that is the rectangle computed that the children and the draw
        // item use.
        rect->Sync(parentRect);
        if (context.layout) FitSize(*rect, parentRect.size());
        own = rect->RectFor(parentRect.size());
    }
    Inherited state = inherited;
    state.world = ChildWorld(inherited.world, node);

    if (rect != nullptr) {
        RectAttachments& attached = rect->attachments();
        // The root is left out because Build has already added its batch. A nested canvas without
        // its own sorting stays in the batch it inherits.
        if (context.collect && !isRoot && Active(attached.canvas) && attached.canvas->overrideSorting) {
            const Canvas& root = attached.canvas->rootCanvas();
            context.list->batches.push_back(MakeBatch(*attached.canvas, root, attached.canvas->sortingOrder));
            state.batch = static_cast<int>(context.list->batches.size()) - 1;
        }
        if (const CanvasGroup* group = attached.canvasGroup; Active(group)) {
            // Such a group starts afresh; otherwise alphas multiply (0.5 inside 0.5 gives 0.25)
            // and one group that lets raycasts through does so for everything below it.
            if (group->ignoreParentGroups()) {
                state.alpha = group->alpha();
                state.blocksRaycasts = group->blocksRaycasts();
            } else {
                state.alpha *= group->alpha();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            }
        }
        // Must come before the children are visited: the group writes their anchored values, and
        // each child's own visit turns those into a local position.
        if (context.layout && Active(attached.layoutGroup)) attached.layoutGroup->Arrange();
        if (context.collect && Active(attached.graphic)) {
            UiDrawItem item;
            item.graphic = attached.graphic;
            item.world = state.world;
            item.rect = own;
            item.alpha = state.alpha;
            item.blocksRaycasts = state.blocksRaycasts;
            item.batch = state.batch;
            item.clip = state.clip;
            if (context.list->batches[static_cast<std::size_t>(state.batch)].overlay) SetScreenBounds(item);
            context.list->items.push_back(item);
        }
        // Comes after the node's own graphic was collected, so a mask clips its descendants but
        // not the graphic beside it. Each clip holds the index of the one around it, and -1 ends
        // the chain.
        if (context.collect && Active(attached.mask)) {
            context.list->clips.push_back({state.world, own, state.clip});
            state.clip = static_cast<int>(context.list->clips.size()) - 1;
        }
    }
    for (Transform* child : node.children()) {
        // An inactive child is skipped with its whole subtree, which is therefore neither
        // synchronised nor laid out in this walk.
        if (child->gameObject().activeInHierarchy()) Visit(*child, own, state, false, context);
    }
}

void UiPass::Build(bool layout) {
    UiState& ui = CurrentUiState();
    const std::vector<Canvas*> roots = UiSystem::rootCanvases();
    if (layout) {
        for (Canvas* root : roots) root->ApplyScreen();
    }
    UiDrawList& list = ui.list;
    list.batches.clear();
    list.clips.clear();
    list.items.clear();
    Context context{layout, true, &list};
    // One pass id spans all the roots. Without layout no pass is marked, and the current id stays
    // as it was.
    std::optional<LayoutPassScope> layoutPass;
    if (layout) layoutPass.emplace();
    for (Canvas* root : roots) {
        RectTransform& rect = root->rectTransform();
        // Added before the visit, because the items found there look their batch up by index.
        list.batches.push_back(MakeBatch(*root, *root, root->sortingOrder));
        Inherited start;
        start.world = rect.parent() != nullptr ? rect.parent()->localToWorldMatrix() : Matrix4x4::identity;
        start.batch = static_cast<int>(list.batches.size()) - 1;
        Visit(rect, rect.ParentRect(), start, true, context);
    }

    // Canvases in drawing order; the items of one canvas keep their hierarchy order.
    std::vector<int> rank(list.batches.size());
    // order maps a drawing position to a batch, rank a batch to its position. Batches with camera
    // order 5, overlay order 0 and camera order 1 give order {2, 0, 1} and rank {1, 2, 0}.
    std::vector<int> order(list.batches.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&list](int a, int b) {
        const UiDrawBatch& x = list.batches[static_cast<std::size_t>(a)];
        const UiDrawBatch& y = list.batches[static_cast<std::size_t>(b)];
        // False sorts before true, so overlays come last whatever their sorting order; ties keep
        // the order in which the batches were added.
        return std::tie(x.overlay, x.sortingOrder) < std::tie(y.overlay, y.sortingOrder);
    });
    for (std::size_t i = 0; i < order.size(); ++i) rank[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    const auto byRank = [&rank](const UiDrawItem& a, const UiDrawItem& b) {
        return rank[static_cast<std::size_t>(a.batch)] < rank[static_cast<std::size_t>(b.batch)];
    };
    // Items are out of order only when canvases were found in another order than they draw, or
    // when a nested sorting canvas interrupts its parent's items. The stable sort keeps the
    // hierarchy order within each batch.
    if (!std::is_sorted(list.items.begin(), list.items.end(), byRank)) {
        std::stable_sort(list.items.begin(), list.items.end(), byRank);
    }
    for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i].depth = static_cast<int>(i);

    // Read after the walk, so a version raised during it counts as built.
    ui.builtVersion = ui.version;
    if (ObjectStore* run = ObjectStore::CurrentOrNull()) ui.builtFrame = run->time().frameCount;
}

void UiPass::LayoutSubtree(RectTransform& root) {
    const LayoutPassScope layoutPass;
    // The list may be null because every use of it in Visit is guarded by collect.
    Context context{true, false, nullptr};
    Inherited start;
    Visit(root, root.ParentRect(), start, false, context);
    // Nothing was collected here, so a draw list built earlier still shows the old layout.
    UiSystem::MarkChanged();
}

}  // namespace Engine::detail
