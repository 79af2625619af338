/*
 * Derives a sprite's world size from its pixels and tracks enabled sprite renderers in a file-wide
 * list.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/core/EnabledList.h"

namespace Engine {
namespace {

EnabledList<SpriteRenderer> enabledRenderers;

}  // namespace

Vector2 SpriteRenderer::size() const {
    const Sprite* picture = sprite.Get();
    if (picture == nullptr) return Vector2::zero;
    // A scale of zero or less falls back to 100, avoiding a division by zero: 256 pixels then span
    // 2.56 units.
    const float pixelsPerUnit = picture->pixelsPerUnit > 0.0f ? picture->pixelsPerUnit : 100.0f;
    return picture->size / pixelsPerUnit;
}

std::vector<SpriteRenderer*> SpriteRenderer::allEnabled() { return enabledRenderers.Alive(); }

void SpriteRenderer::OnEnable() { enabledRenderers.Add(this); }
void SpriteRenderer::OnDisable() { enabledRenderers.Remove(this); }

}  // namespace Engine
