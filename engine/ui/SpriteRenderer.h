#pragma once

// Draws a sprite in the world (not on a canvas), centred on its object, tinted by colour.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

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
};

}  // namespace Engine
