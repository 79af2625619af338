#pragma once

// Small functions on UI objects.

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

namespace UIUtils {

// The root canvas of the nearest canvas on the transform's object or above it; nullptr outside a canvas.
[[nodiscard]] Engine::Canvas* GetRootCanvas(const Engine::Transform& transform);
// That root canvas's camera, or the scene's main camera when it has none (or there is no canvas).
[[nodiscard]] Engine::Camera* GetUICamera(const Engine::Transform& transform);
[[nodiscard]] float GetAlpha(const Engine::Graphic& graphic) noexcept;
// Keeps red, green and blue.
void SetAlpha(Engine::Graphic& graphic, float alpha) noexcept;

}  // namespace UIUtils

namespace detail {
// The rectangle of the canvas on the transform's parent object; null when there is none.
[[nodiscard]] Engine::Handle<Engine::RectTransform> ParentCanvasRect(const Engine::Transform& transform);
// Screen pixels to units of a canvas of that height on the current screen; 0 when the screen
// has no height or the ratio is not a number.
[[nodiscard]] float ScreenPixelsToCanvas(float pixels, float canvasHeight);
}  // namespace detail

}  // namespace HalvernTools
