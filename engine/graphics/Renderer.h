#pragma once

// Base of the components that draw something in the world. Its world bounds are what helpers
// that measure a hierarchy (the box around every active renderer) read.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace Engine {

class Renderer : public Component {
public:
    // An axis-aligned box around what is drawn, in world space.
    [[nodiscard]] virtual Bounds bounds() const = 0;
};

}  // namespace Engine
