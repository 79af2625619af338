#pragma once

// Conversions between screen points and UI rectangles. The camera is the one the rectangle's
// canvas is seen through (Canvas::eventCamera, PointerEventData::pressEventCamera); nullptr for an
// overlay canvas, whose world units are screen pixels.

#include <optional>

#include "engine/core/Fwd.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RectTransform;

class RectTransformUtility final {
public:
    // The camera's ray through the screen point; without a camera a ray along +z through (x, y).
    [[nodiscard]] static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Where that ray meets the rectangle's plane, in world space; none when it runs parallel to
    // the plane or, with a camera, meets it behind the camera.
    [[nodiscard]] static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                   Vector2 screenPoint,
                                                                                   const Camera* camera);
    // The same point in the rectangle's local space (x, y).
    [[nodiscard]] static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                   Vector2 screenPoint,
                                                                                   const Camera* camera);
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                           const Camera* camera);
    // A world point on the screen; without a camera its x and y.
    [[nodiscard]] static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace Engine
