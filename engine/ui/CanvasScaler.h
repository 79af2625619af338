#pragma once

// Sets the scale factor of the root canvas on its object (Canvas::scaleFactor): a constant factor,
// or one that follows the screen size against a reference resolution, so that a layout made for
// the reference fits other screens.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    // With ScaleWithScreenSize: blend width and height on a logarithmic scale by
    // matchWidthOrHeight (0 width, 1 height), or take the smaller / larger ratio.
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of that many pixels; a non-positive or non-finite result gives 1.
    [[nodiscard]] float ComputeScaleFactor(Vector2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
