#pragma once

// A rectangle over the whole root canvas, inset on the notch's side by the notch height (in
// canvas units) for the screen's current orientation: the top in portrait, the bottom upside
// down, the left in landscape left, the right in landscape right. It re-applies whenever the
// notch height, the screen height, the canvas size or the orientation changes.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

class SafeRect final : public Engine::Component {
public:
    float additionalNotchHeight = 0.0f;   // screen pixels
    float notchHeightCoef = 1.0f;

    // In screen pixels.
    [[nodiscard]] float notchHeight() const;

    void Awake() override;
    void Update() override;

private:
    void Apply();
    [[nodiscard]] Engine::Vector2 CanvasSize() const;

    float lastNotchHeight = -1.0f;
    float lastScreenHeight = -1.0f;
    float lastCanvasHeight = -1.0f;
    float lastCanvasWidth = -1.0f;
    Engine::ScreenOrientation lastOrientation = Engine::ScreenOrientation::Portrait;
    Engine::Handle<Engine::RectTransform> canvasRect;
    Engine::Handle<Engine::RectTransform> rect;
};

}  // namespace HalvernTools
