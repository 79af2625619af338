#pragma once

// Rings the text of the label on its object with a border, so it reads on any background: the
// renderer draws the text eight more times under it, moved by effectDistance along each diagonal
// and by its x and its y along each axis (in the label's own units), in effectColor, so the ring
// closes round the ends of every stroke. With useGraphicAlpha the border fades with the text.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Outline final : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

}  // namespace Engine
