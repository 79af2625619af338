#pragma once

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//   - anchorMin / anchorMax: fractions of the parent's rectangle where the element's corners are
//     anchored; equal anchors pin a point, different ones stretch the element with the parent.
//   - pivot: the point of the element's own rectangle (fractions) that sits at its position.
//   - anchoredPosition: the pivot's offset from the anchor reference point (the point between
//     the anchors given by the pivot), in the parent's units.
//   - sizeDelta: the element's size minus the size spanned by its anchors.
//   - offsetMin / offsetMax: the lower-left and upper-right corners' offsets from their anchors.
// The plain transform's local position always follows: setters move it at once (and keep the
// children's anchored positions when the rectangle changes). A position written through the
// plain transform (SetLocalPosition, SetPosition, SetParent) is taken over as the new anchored
// position. Values written straight into the serialised fields (scene loading) are applied at
// the next UI pass or the next setter. A parent that is not a rect transform counts as a
// rectangle of zero size at its origin. Main thread only.

#include <array>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/Fwd.h"

namespace Engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

namespace detail {
// The UI components of one object, kept by the object's rect transform for the UI passes.
struct RectAttachments {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RectMask* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* layoutElement = nullptr;
    ContentSizeFitter* sizeFitter = nullptr;
};
class UiPass;
}  // namespace detail

class RectTransform final : public Transform {
public:
    RectTransform() = default;
    ~RectTransform() override;

    [[nodiscard]] Vector2 anchorMin() const noexcept { return anchorMinValue; }
    void SetAnchorMin(Vector2 value);
    [[nodiscard]] Vector2 anchorMax() const noexcept { return anchorMaxValue; }
    void SetAnchorMax(Vector2 value);
    [[nodiscard]] Vector2 pivot() const noexcept { return pivotValue; }
    // Keeps the anchored position: the rectangle moves around the pivot's place.
    void SetPivot(Vector2 value);
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    [[nodiscard]] Vector2 sizeDelta() const noexcept { return sizeDeltaValue; }
    void SetSizeDelta(Vector2 value);
    [[nodiscard]] Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in the element's own local space: position -pivot * size.
    [[nodiscard]] Rect rect() const;
    // Bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the element to one edge of the parent, inset from it, with the given size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Applies the serialised values and any pending position of this element and its
    // descendants now, instead of at the next UI pass.
    void ForceUpdateRectTransforms();

    // For the UI components on the same object.
    [[nodiscard]] detail::RectAttachments& attachments() noexcept { return attached; }
    [[nodiscard]] const detail::RectAttachments& attachments() const noexcept { return attached; }

protected:
    void OnParentChanged() override;

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    friend class detail::UiPass;

    // The parent's rectangle in the parent's local space (zero for a parent of another kind).
    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] Vector2 SizeFor(Vector2 parentSize) const noexcept;
    [[nodiscard]] Rect RectFor(Vector2 parentSize) const noexcept;
    [[nodiscard]] Vector2 ReferenceFor(const Rect& parentRect) const noexcept;
    // Takes over a position written through the plain transform, else moves the local position
    // to where the anchored position says.
    void Sync(const Rect& parentRect);
    // Runs change (which alters the rectangle) with the children keeping their anchored positions.
    template <class Change>
    void ChangeRect(Change&& change);
    static void RelayoutChildren(RectTransform& node, const Rect& oldRect, const Rect& newRect);
    static void SyncSubtree(RectTransform& node, const Rect& parentRect);

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 anchoredPositionValue;
    Vector2 sizeDeltaValue{100.0f, 100.0f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 appliedLocal;   // the local x, y last written or taken over by this rect transform
    detail::RectAttachments attached;
};

// The transform as a rect transform, or nullptr (cheaper than a dynamic_cast: the class is final).
[[nodiscard]] inline RectTransform* AsRectTransform(Transform* transform) noexcept {
    return transform != nullptr && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform)
                                                                               : nullptr;
}
[[nodiscard]] inline const RectTransform* AsRectTransform(const Transform* transform) noexcept {
    return AsRectTransform(const_cast<Transform*>(transform));
}

namespace detail {
// A UI component's destruction step: its slot forgets it, unless another took the slot since.
template <class T>
void ClearAttachment(Transform& transform, T* RectAttachments::*slot, const T* component) noexcept {
    if (RectTransform* rect = AsRectTransform(&transform); rect != nullptr && rect->attachments().*slot == component) {
        rect->attachments().*slot = nullptr;
    }
}
}  // namespace detail

}  // namespace Engine
