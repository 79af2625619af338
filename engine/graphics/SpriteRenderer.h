#pragma once

// Draws a sprite in the world (not on a canvas): a rectangle of the sprite's size in world units,
// centred on its object in the object's x-y plane, tinted by colour, seen from either side and
// drawn with the scene's depth (after opaque meshes, by sortingOrder, then far to near). Without a
// sprite nothing is drawn.

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class SpriteRenderer final : public Component {
public:
    Handle<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // The sprite's size in world units (pixels over pixels per unit); zero without a sprite.
    [[nodiscard]] Vector2 size() const;

    // Every enabled sprite renderer of the running scene, in the order they were enabled.
    [[nodiscard]] static std::vector<SpriteRenderer*> allEnabled();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
