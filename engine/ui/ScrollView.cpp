/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Dragging and the
 * wheel work out a wanted position, correct it through ClampOffset and hand it to
 * SetContentAnchoredPosition, while the normalized setters work back from a fraction to a
 * position. Both routes invoke onValueChanged after the move. Bounds are compared in the view's
 * local space and measured afresh on each call, so no cached layout can go stale.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

// Without a viewport the view's own rectangle takes its place.
RectTransform& ScrollView::viewRect() const {
    if (RectTransform* view = viewport.Get()) return *view;
    return UiSystem::EnsureRectTransform(gameObject());
}

Rect ScrollView::ViewBounds() const { return viewRect().rect(); }

// The box around the content's four transformed corners, so rotated or scaled content is measured
// by its extent as seen from the view. Without content it is a default rectangle.
Rect ScrollView::ContentBounds() const {
    const RectTransform* area = content.Get();
    if (area == nullptr) return {};
    const RectTransform& view = viewRect();
    const Matrix4x4 toView = view.worldToLocalMatrix() * area->localToWorldMatrix();
    Vector2 low{Mathf::Infinity, Mathf::Infinity};
    Vector2 high{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& corner : area->GetLocalCorners()) {
        const Vector3 at = toView.MultiplyPoint3x4(corner);
        low = Vector2::Min(low, {at.x, at.y});
        high = Vector2::Max(high, {at.x, at.y});
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// The share of the hidden length that lies before the view's lower edge: 0 shows the left or
// bottom end, 1 the right or top end. A view from 0 to 100 over content from -200 to 100 hides 200
// and gives 1.
float ScrollView::NormalizedOnAxis(int axis) const {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // Content that fits has no hidden length to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.0f || Mathf::Approximately(bounds.size()[axis], view.size()[axis])) {
        return view.min()[axis] > bounds.min()[axis] ? 1.0f : 0.0f;
    }
    return (view.min()[axis] - bounds.min()[axis]) / hidden;
}

// Inverts NormalizedOnAxis: with 200 hidden and the view starting at 0, a value of 0.25 puts the
// content's lower edge at -50. The value is not limited to 0 to 1.
void ScrollView::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* area = content.Get();
    if (area == nullptr || !std::isfinite(value)) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float boundsMin = view.min()[axis] - value * hidden;
    Vector2 position = area->anchoredPosition();
    const float moved = position[axis] + boundsMin - bounds.min()[axis];
    // Tiny moves are dropped without an event, so setting the current value again does not notify
    // listeners.
    if (std::fabs(moved - position[axis]) > 0.01f) {
        position[axis] = moved;
        area->SetAnchoredPosition(position);
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vector2 ScrollView::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollView::SetNormalizedPosition(Vector2 value) {
    const Handle<ScrollView> self(this);
    SetNormalizedOnAxis(value.x, 0);
    // A listener of the first axis's change may have destroyed the view.
    if (self) SetNormalizedOnAxis(value.y, 1);
}
float ScrollView::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
void ScrollView::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
float ScrollView::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollView::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

// Returns what must be added to a planned move so that no gap opens between content and view. If a
// view from 0 to 100 holds content from -20 to 280, a move of 30 would put its left edge at 10, so
// the result is -10. Content at least as large as the view can leave a gap on one side only, hence
// one correction per axis.
Vector2 ScrollView::ClampOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const Vector2 low = bounds.min() + delta;
    const Vector2 high = bounds.max() + delta;
    if (horizontal) {
        const float toMax = view.xMax() - high.x;
        const float toMin = view.xMin() - low.x;
        if (toMin < -0.001f) {
            offset.x = toMin;
        } else if (toMax > 0.001f) {
            offset.x = toMax;
        }
    }
    if (vertical) {
        const float toMax = view.yMax() - high.y;
        const float toMin = view.yMin() - low.y;
        if (toMax > 0.001f) {
            offset.y = toMax;
        } else if (toMin < -0.001f) {
            offset.y = toMin;
        }
    }
    return offset;
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* area = content.Get();
    if (area == nullptr) return;
    const Vector2 current = area->anchoredPosition();
    // A locked axis keeps its current place, whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x == current.x && position.y == current.y) return;
    area->SetAnchoredPosition(position);
    // Stays last: a listener may destroy the view, and neither this method nor OnDrag or OnScroll
    // touches a member afterwards.
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* area = content.Get();
    if (eventData.button != PointerButton::Left || area == nullptr) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                                eventData.pressEventCamera());
    if (!local) return;
    // These two starting points are the base for the whole drag; OnDrag does not update them.
    pointerStartLocal = *local;
    contentStartPosition = area->anchoredPosition();
    dragging = true;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    RectTransform* area = content.Get();
    if (!dragging || eventData.button != PointerButton::Left || area == nullptr) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                                eventData.pressEventCamera());
    if (!local) return;
    // Measured from the start of the drag rather than the last event, so corrections do not add
    // up: after pulling past an edge, the pointer must come back by the excess before the content
    // moves again.
    Vector2 position = contentStartPosition + (*local - pointerStartLocal);
    position += ClampOffset(position - area->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) dragging = false;
}

void ScrollView::OnScroll(PointerEventData& eventData) {
    RectTransform* area = content.Get();
    // An infinite or NaN sensitivity would otherwise end up in the content's position.
    if (area == nullptr || !std::isfinite(scrollSensitivity)) return;
    // The content moves against the turn: away from the user brings what lies above into view.
    Vector2 move{-eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // A view that moves one way only takes the larger turn: towards the user and to the right both
    // go on down a list or right along a strip.
    if (vertical && !horizontal) {
        // A turn of 2 to the right gives move.x -2, so move.y becomes 2 and the content rises,
        // showing what lies further down.
        if (std::fabs(move.x) > std::fabs(move.y)) move.y = -move.x;
        move.x = 0.0f;
    } else if (horizontal && !vertical) {
        if (std::fabs(move.y) > std::fabs(move.x)) move.x = -move.y;
        move.y = 0.0f;
    }
    Vector2 position = area->anchoredPosition() + move * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += ClampOffset(position - area->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollView::Awake() {
    UiSystem::EnsureRectTransform(gameObject());
    UiSystem::EnsureInstalled();
}

// Ends a drag in progress, so OnDrag does nothing until a new OnBeginDrag sets fresh starting
// points.
void ScrollView::OnDisable() { dragging = false; }

}  // namespace Engine
