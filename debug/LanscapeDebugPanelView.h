#pragma once

// Turns the developer panel on a landscape screen: once, when enabled on a screen at least as wide
// as it is tall, the panel is rotated by 90 degrees and sized so that its width spans the screen's
// height and its height the screen's width minus the notch.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "ui/SafeRect.h"

namespace HalvernTools::DebugTools {

class LanscapeDebugPanelView final : public Engine::Component {
public:
    Engine::Handle<SafeRect> safeRect;
    bool rotated = false;

    // Switches off every rectangular clipping mask below the transform, inactive ones included, so
    // turned content shows whole.
    static void Init(Engine::Transform& transform);

    void OnEnable() override;
};

}  // namespace HalvernTools::DebugTools
