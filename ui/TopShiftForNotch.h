#pragma once

// A panel stretched over its parent whose top edge is lowered by the notch height (in the units
// of the canvas on its parent). It computes the shift every frame and writes it only on change.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

class TopShiftForNotch final : public Engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Shift();

    Engine::Handle<Engine::RectTransform> rect;
    Engine::Handle<Engine::RectTransform> canvasRect;
    float lastShift = 0.0f;
};

}  // namespace HalvernTools
