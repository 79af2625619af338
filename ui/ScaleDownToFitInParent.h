#pragma once

// Shrinks its object, when enabled, just enough that its rectangle (around its anchored position)
// fits inside its parent's rectangle; an element that fits keeps scale 1 and is never enlarged.
// An element that cannot fit at any size (its centre outside the parent) is shrunk to minScale
// rather than to nothing or to a mirrored scale; a side of zero size needs no shrinking.

#include "engine/core/Component.h"

namespace HalvernTools {

class ScaleDownToFitInParent final : public Engine::Component {
public:
    static constexpr float minScale = 0.01f;

    // The scale for a parent of size (W, H) and an element of size (w, h) at anchored position (x, y).
    [[nodiscard]] static float FitScale(float parentWidth, float parentHeight, float width, float height, float x,
                                        float y);

    void OnEnable() override;
};

}  // namespace HalvernTools
