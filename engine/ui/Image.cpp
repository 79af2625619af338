/*
 * Clamps the fill amount and derives a picture's preferred size from its sprite, which
 * SetNativeSize then writes to the rectangle.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float value) noexcept {
    fillAmountValue = std::isnan(value) ? 0.0f : (value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value));
}

Vector2 Image::preferredSize() const {
    const Sprite* picture = sprite.Get();
    if (picture == nullptr) return Vector2::zero;
    float referencePixels = 100.0f;
    if (const Canvas* onCanvas = canvas()) {
        if (const auto* scaler = onCanvas->rootCanvas().gameObject().GetComponent<CanvasScaler>()) {
            referencePixels = scaler->referencePixelsPerUnit;
        }
    }
    // A sprite with 200 pixels per unit against 100 reference pixels gives 2, so a width of 64
    // becomes 32.
    const float pixelsPerUnit = picture->pixelsPerUnit > 0.0f ? picture->pixelsPerUnit / referencePixels : 1.0f;
    return picture->size / (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
}

void Image::SetNativeSize() {
    if (sprite.Get() == nullptr) return;
    RectTransform& rect = rectTransform();
    // The anchors are brought together first, since with stretched anchors the size delta would
    // only add to the anchored area.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(preferredSize());
}

}  // namespace Engine
