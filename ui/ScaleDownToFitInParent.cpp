/*
 * Computes one uniform scale from the sizes and position at the moment of enabling. Later changes
 * to the parent or the element take effect only at the next enabling. Without a parent rectangle
 * the scale is left alone.
 */
#include "ui/ScaleDownToFitInParent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

float ScaleDownToFitInParent::FitScale(float parentWidth, float parentHeight, float width, float height, float x,
                                       float y) {
    float scale = 1.0f;
    if (height > 0.0f) {
        const float half = height / 2.0f;
        // Each quotient is the room on one side of the centre over half the height. Parent height
        // 100, height 60 and y 30 give 80/30 and 20/30, so the scale becomes about 0.67.
        scale = std::min({scale, (parentHeight / 2.0f + y) / half, (parentHeight / 2.0f - y) / half});
    }
    if (width > 0.0f) {
        const float half = width / 2.0f;
        scale = std::min({scale, (parentWidth / 2.0f + x) / half, (parentWidth / 2.0f - x) / half});
    }
    // A centre outside the parent makes one quotient negative, which ends here.
    if (!std::isfinite(scale) || scale < minScale) scale = minScale;
    return scale;
}

void ScaleDownToFitInParent::OnEnable() {
    auto* own = Engine::AsRectTransform(&transform());
    const Engine::RectTransform* parent = own != nullptr ? Engine::AsRectTransform(own->parent()) : nullptr;
    if (parent == nullptr) return;
    const Engine::Vector2 parentSize = parent->rect().size();
    const Engine::Vector2 size = own->rect().size();
    const Engine::Vector2 at = own->anchoredPosition();
    const float scale = FitScale(parentSize.x, parentSize.y, size.x, size.y, at.x, at.y);
    own->SetLocalScale({scale, scale, scale});
}

}  // namespace HalvernTools
