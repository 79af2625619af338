/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position,
 * and takes over positions written through the plain transform. Sync is where the two meet: it
 * compares the local position with appliedLocal to tell whether the plain transform was written
 * since. Setters that can alter the rectangle go through ChangeRect, which syncs before and after
 * the change and then lays out the children again. The rectangle itself is not stored; it is
 * worked out from the parent chain on request.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

bool SameRect(const Rect& a, const Rect& b) noexcept {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

RectTransform::~RectTransform() = default;

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parentRect = AsRectTransform(parent())) return parentRect->rect();
    return {};
}

// With a parent 400 wide and anchors at 0.25 and 0.75, the anchors span 200, so a sizeDelta of -50
// gives a width of 150.
Vector2 RectTransform::SizeFor(Vector2 parentSize) const noexcept {
    return {parentSize.x * (anchorMaxValue.x - anchorMinValue.x) + sizeDeltaValue.x,
            parentSize.y * (anchorMaxValue.y - anchorMinValue.y) + sizeDeltaValue.y};
}

Rect RectTransform::RectFor(Vector2 parentSize) const noexcept {
    const Vector2 size = SizeFor(parentSize);
    return {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
}

// The pivot picks a point between the anchors. For a parent from x -100 with width 200 and anchors
// at 0.25 and 0.75, a pivot of 0 gives -50 and a pivot of 0.5 gives 0.
Vector2 RectTransform::ReferenceFor(const Rect& parentRect) const noexcept {
    const float fx = anchorMinValue.x + (anchorMaxValue.x - anchorMinValue.x) * pivotValue.x;
    const float fy = anchorMinValue.y + (anchorMaxValue.y - anchorMinValue.y) * pivotValue.y;
    return {parentRect.x + parentRect.width * fx, parentRect.y + parentRect.height * fy};
}

// A plain write wins over the stored anchored position: it is converted with the current anchors
// and the local position stays put. The comparison is exact, so appliedLocal must be updated after
// every move made here, or the next call would mistake that move for an outside write.
void RectTransform::Sync(const Rect& parentRect) {
    const Vector3 local = localPosition();
    const Vector2 reference = ReferenceFor(parentRect);
    if (local.x != appliedLocal.x || local.y != appliedLocal.y) {
        // Moved through the plain transform: that place is the new anchored position.
        anchoredPositionValue = {local.x - reference.x, local.y - reference.y};
        appliedLocal = {local.x, local.y};
        return;
    }
    const Vector2 target = reference + anchoredPositionValue;
    if (target.x != local.x || target.y != local.y) SetLocalPosition({target.x, target.y, local.z});
    appliedLocal = target;
}

// Parents go before children because each child is placed against its parent's rectangle, which
// depends on the fields alone and not on the position.
void RectTransform::SyncSubtree(RectTransform& node, const Rect& parentRect) {
    node.Sync(parentRect);
    const Rect own = node.RectFor(parentRect.size());
    for (Transform* child : node.children()) {
        if (RectTransform* childRect = AsRectTransform(child)) SyncSubtree(*childRect, own);
    }
}

// Goes deeper only where a child's own rectangle changed; a child that merely moved carries its
// descendants along. A plain child is skipped, as elements directly below it see a zero rectangle
// whatever happens here.
void RectTransform::RelayoutChildren(RectTransform& node, const Rect& oldRect, const Rect& newRect) {
    for (Transform* child : node.children()) {
        RectTransform* childRect = AsRectTransform(child);
        if (childRect == nullptr) continue;
        // Syncing against the old rectangle first turns a pending plain write into an anchored
        // position in the layout it was made in. Without it the next Sync would read that write
        // against the new rectangle.
        childRect->Sync(oldRect);
        const Rect childOld = childRect->RectFor(oldRect.size());
        childRect->Sync(newRect);
        const Rect childNew = childRect->RectFor(newRect.size());
        if (!SameRect(childOld, childNew)) RelayoutChildren(*childRect, childOld, childNew);
    }
}

// The first Sync settles pending writes under the old values, so change can work on
// anchoredPositionValue directly. The second moves the element to its new place.
template <class Change>
void RectTransform::ChangeRect(Change&& change) {
    const Rect parentRect = ParentRect();
    Sync(parentRect);
    const Rect before = RectFor(parentRect.size());
    change();
    Sync(parentRect);
    const Rect after = RectFor(parentRect.size());
    if (!SameRect(before, after)) RelayoutChildren(*this, before, after);
    UiSystem::MarkChanged();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    ChangeRect([&] { anchorMinValue = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    ChangeRect([&] { anchorMaxValue = value; });
}

void RectTransform::SetPivot(Vector2 value) {
    ChangeRect([&] { pivotValue = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    ChangeRect([&] { sizeDeltaValue = value; });
}

// A plain write not yet taken over is converted on the fly, without storing it, so a read is right
// even before the next Sync.
Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = localPosition();
    if (local.x == appliedLocal.x && local.y == appliedLocal.y) return anchoredPositionValue;
    const Vector2 reference = ReferenceFor(ParentRect());
    return {local.x - reference.x, local.y - reference.y};
}

// Discards any pending plain write in x and y and keeps z. The rectangle in local space stays the
// same, so the children need no new layout.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPositionValue = value;
    const Vector2 target = ReferenceFor(ParentRect()) + value;
    SetLocalPosition({target.x, target.y, localPosition().z});
    appliedLocal = target;
    UiSystem::MarkChanged();
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 anchored = anchoredPosition();
    return {anchored.x - sizeDeltaValue.x * pivotValue.x, anchored.y - sizeDeltaValue.y * pivotValue.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 anchored = anchoredPosition();
    return {anchored.x + sizeDeltaValue.x * (1.0f - pivotValue.x),
            anchored.y + sizeDeltaValue.y * (1.0f - pivotValue.y)};
}

// Moves the lower-left corner while the upper-right one stays. With size 100, pivot 0.5 and
// anchored position 0, raising the offset from -50 to -30 gives size 80 and position 10, so the
// far corner remains at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    ChangeRect([&] {
        const Vector2 current{anchoredPositionValue.x - sizeDeltaValue.x * pivotValue.x,
                              anchoredPositionValue.y - sizeDeltaValue.y * pivotValue.y};
        const Vector2 offset = value - current;
        sizeDeltaValue -= offset;
        anchoredPositionValue += Vector2{offset.x * (1.0f - pivotValue.x), offset.y * (1.0f - pivotValue.y)};
    });
}

void RectTransform::SetOffsetMax(Vector2 value) {
    ChangeRect([&] {
        const Vector2 current{anchoredPositionValue.x + sizeDeltaValue.x * (1.0f - pivotValue.x),
                              anchoredPositionValue.y + sizeDeltaValue.y * (1.0f - pivotValue.y)};
        const Vector2 offset = value - current;
        sizeDeltaValue += offset;
        anchoredPositionValue += Vector2{offset.x * pivotValue.x, offset.y * pivotValue.y};
    });
}

// Recurses up through the rect transform parents, so the cost grows with the depth of the element.
Rect RectTransform::rect() const {
    const RectTransform* parentRect = AsRectTransform(parent());
    return RectFor(parentRect != nullptr ? parentRect->rect().size() : Vector2::zero);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners) corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int index = static_cast<int>(axis);
    const Vector2 parentSize = ParentRect().size();
    Vector2 delta = sizeDeltaValue;
    delta[index] = size - parentSize[index] * (anchorMaxValue[index] - anchorMinValue[index]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    ChangeRect([&] {
        anchorMinValue[axis] = anchor;
        anchorMaxValue[axis] = anchor;
        sizeDeltaValue[axis] = size;
        // The position is the pivot's, so the part of the size between pivot and edge is added to
        // the inset. For the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the
        // element's right side at -10.
        anchoredPositionValue[axis] = end ? -inset - size * (1.0f - pivotValue[axis]) : inset + size * pivotValue[axis];
    });
}

void RectTransform::ForceUpdateRectTransforms() {
    SyncSubtree(*this, ParentRect());
    UiSystem::MarkChanged();
}

// Leaves the anchored position alone; the next Sync compares the local position and takes it over
// if it changed.
void RectTransform::OnParentChanged() { UiSystem::MarkChanged(); }

}  // namespace Engine
