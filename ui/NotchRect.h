#pragma once

// A full-width strip along the top edge of the canvas on its parent, as tall as the notch (in
// canvas units). It follows changes of the notch height only.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

class NotchRect final : public Engine::Component {
public:
    float additionalHeight = 0.0f;   // screen pixels
    float notchHeightCoef = 1.0f;

    // In screen pixels.
    [[nodiscard]] float notchHeight() const;

    void Awake() override;
    void Update() override;

private:
    void Apply();

    float lastNotchHeight = -1.0f;
    Engine::Handle<Engine::RectTransform> canvasRect;
    Engine::Handle<Engine::RectTransform> rect;
};

}  // namespace HalvernTools
