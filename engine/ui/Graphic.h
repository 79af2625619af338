#pragma once

// Base of everything the UI draws on a canvas (images, labels). A graphic lives on an object with
// a rect transform (added when missing) and fills its rectangle. With raycastTarget it takes
// pointer ray casts; the event system hits the topmost one under a pointer. One graphic per object.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;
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

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Engine
