#pragma once

// The global press gate: while pressing is not enabled, the scene's UI event system is switched
// off, so no press, click or drag reaches the UI. DelayPressing(frames) closes the gate for that
// many frames of the gate component; pressEnabled = false closes it until true is written. The
// gate component (an object named "UI", made on first use) counts its frames and switches the
// event system every frame. Its state belongs to the running engine: a new runtime starts open.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace HalvernTools {

class UI final : public Engine::Component {
public:
    static constexpr int FramesDelay = 3;

    [[nodiscard]] static UI* instance();
    [[nodiscard]] static int currFrame();
    [[nodiscard]] static int minPressingFrame();
    // The frame count has reached the delay and the switch is on.
    [[nodiscard]] static bool pressEnabled();
    static void SetPressEnabled(bool value);
    static void DelayPressing(int frames);
    static void EnsureInited();

    void Awake() override;
    void Update() override;
};

}  // namespace HalvernTools
