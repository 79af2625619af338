#pragma once

// Sizes its own rectangle to what its content asks for, along each axis it fits: the minimum or
// the preferred size of its layout group, graphic and layout element (LayoutUtility), at every
// layout pass, before its children are laid out. A list inside a scroll view fits its height
// this way, so it grows with its rows and every row keeps the height it asks for.
//   - Unconstrained leaves the axis as it is.
//   - The rectangle's pivot stays put: a list anchored and pivoted at its top grows downwards.

#include "engine/core/Component.h"

namespace Engine {

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Engine
