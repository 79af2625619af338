/*
 * Converts a sprite's pixel size to world units, using 100 pixels per unit when its own value is
 * not positive.
 */
#include "engine/ui/SpriteRenderer.h"

namespace Engine {

Vector2 SpriteRenderer::size() const {
    const Sprite* picture = sprite.Get();
    if (picture == nullptr) return Vector2::zero;
    const float pixelsPerUnit = picture->pixelsPerUnit > 0.0f ? picture->pixelsPerUnit : 100.0f;
    return picture->size / pixelsPerUnit;
}

}  // namespace Engine
