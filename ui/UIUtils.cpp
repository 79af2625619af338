/*
 * Finds canvases and cameras by walking up the transform hierarchy, reads and writes a graphic's
 * alpha, and converts screen pixels to canvas units.
 */
#include "ui/UIUtils.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace HalvernTools {

Engine::Canvas* UIUtils::GetRootCanvas(const Engine::Transform& transform) {
    for (const Engine::Transform* at = &transform; at != nullptr; at = at->parent()) {
        // A disabled canvas is passed over and the search goes on upwards.
        if (Engine::Canvas* canvas = at->gameObject().GetComponent<Engine::Canvas>();
            canvas != nullptr && canvas->enabled()) {
            return &canvas->rootCanvas();
        }
    }
    return nullptr;
}

Engine::Camera* UIUtils::GetUICamera(const Engine::Transform& transform) {
    if (const Engine::Canvas* root = GetRootCanvas(transform)) {
        if (Engine::Camera* camera = root->worldCamera.Get()) return camera;
    }
    return Engine::Camera::main();
}

float UIUtils::GetAlpha(const Engine::Graphic& graphic) noexcept { return graphic.color.a; }

void UIUtils::SetAlpha(Engine::Graphic& graphic, float alpha) noexcept { graphic.color.a = alpha; }

Engine::Handle<Engine::RectTransform> detail::ParentCanvasRect(const Engine::Transform& transform) {
    const Engine::Transform* parent = transform.parent();
    if (parent == nullptr) return nullptr;
    // Looks at the direct parent only and, unlike GetRootCanvas, also accepts a disabled canvas.
    const Engine::Canvas* canvas = parent->gameObject().GetComponent<Engine::Canvas>();
    return canvas != nullptr ? &canvas->rectTransform() : nullptr;
}

float detail::ScreenPixelsToCanvas(float pixels, float canvasHeight) {
    const auto screenHeight = static_cast<float>(Engine::Screen::height());
    if (!(screenHeight > 0.0f)) return 0.0f;
    // For example, 100 pixels on a screen 2000 pixels high, with a canvas 1000 units high, give 50
    // units.
    const float units = pixels * canvasHeight / screenHeight;
    // An infinite result becomes 0 as well, so callers get a finite number.
    return std::isfinite(units) ? units : 0.0f;
}

}  // namespace HalvernTools
