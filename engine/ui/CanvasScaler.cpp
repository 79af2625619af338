/*
 * Computes the canvas scale from the screen size and has the canvas refitted when the scaler is
 * switched on or off. Canvas::scaleFactor calls ComputeScaleFactor on the root's scaler whenever
 * it needs the factor, so nothing is cached here.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    float result = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        const float width = std::max(screenSize.x, 1.0f);
        const float height = std::max(screenSize.y, 1.0f);
        // Guards the divisions below against a zero reference size.
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
        const float ratioX = width / referenceResolution.x;
        const float ratioY = height / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float match = Mathf::Clamp01(matchWidthOrHeight);
                // Averaging logarithms makes doubling and halving cancel out: ratios 2 and 0.5
                // with match 0.5 give logs 1 and -1, hence a factor of 1, where a plain average
                // would give 1.25.
                const float logAverage = Mathf::Lerp(std::log2(ratioX), std::log2(ratioY), match);
                result = std::pow(2.0f, logAverage);
                break;
            }
            // For a 1600 x 600 screen and an 800 x 600 reference the ratios are 2 and 1. Expand
            // takes 1, a canvas of 1600 x 600 units; Shrink takes 2, one of 800 x 300.
            case ScreenMatchMode::Expand: result = std::min(ratioX, ratioY); break;
            case ScreenMatchMode::Shrink: result = std::max(ratioX, ratioY); break;
        }
    }
    return std::isfinite(result) && result > 0.0f ? result : 1.0f;
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) canvas->ApplyScreen();
    UiSystem::MarkChanged();
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->isActiveAndEnabled()) {
        canvas->ApplyScreen();
    }
    UiSystem::MarkChanged();
}

}  // namespace Engine
