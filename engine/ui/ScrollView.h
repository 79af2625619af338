#pragma once

// A scrollable view: dragging moves the content rectangle inside the viewport (its own rectangle
// when no viewport is set), horizontally and/or vertically, and so does the mouse wheel over it,
// scrollSensitivity units of the viewport a notch (turned away from the user it shows what lies
// above, to the right what lies right; a view that moves one way only takes either turn, the
// larger); Clamped keeps the content from leaving the viewport. Normalized positions run from 0 (left / bottom) to 1
// (right / top); onValueChanged is raised with them whenever the content moves.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {

class RectTransform;

class ScrollView final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Clamped = 2 };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 60.0f;
    Event<Vector2> onValueChanged;

    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    [[nodiscard]] float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void Awake() override;
    void OnDisable() override;

private:
    [[nodiscard]] RectTransform& viewRect() const;
    // The viewport's rectangle and the content's bounds, both in the viewport's local space.
    [[nodiscard]] Rect ViewBounds() const;
    [[nodiscard]] Rect ContentBounds() const;
    [[nodiscard]] float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    [[nodiscard]] Vector2 ClampOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    bool dragging = false;
};

}  // namespace Engine
