#pragma once

// Base of everything the UI draws on a canvas (images, labels). A graphic lives on an object with
// a rect transform (added when missing) and fills its rectangle. With raycastTarget it takes
// pointer ray casts; the event system hits the topmost one under a pointer. One graphic per object.
// It is drawn in color times its tint: white unless a control shows its state through it.

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    [[nodiscard]] RectTransform& rectTransform() const;
    // The nearest enabled canvas on the object or above it; nullptr outside a canvas.
    [[nodiscard]] Canvas* canvas() const;
    // A further test after the rectangle was hit (a subclass may refuse some points).
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;
    // The size the content would like, for layout groups that control their children's size.
    [[nodiscard]] virtual Vector2 preferredSize() const { return Vector2::zero; }

    // The tint fades from its value now to target over duration seconds of unscaled time (at
    // once for 0 or less), alpha included; tintColor is its value at the current unscaled time.
    void CrossFadeColor(Color target, float duration);
    [[nodiscard]] Color tintColor() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Color tintFrom = Color::white;
    Color tintTo = Color::white;
    float tintStart = 0.0f;      // unscaled seconds
    float tintDuration = 0.0f;   // seconds; 0 when the tint is settled
};

}  // namespace Engine
