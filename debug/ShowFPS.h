#pragma once

// Frame-rate counter: keeps the frame times of about the last integrationPeriod seconds (real
// time) and, every updateInterval real seconds, computes the frames per second over them and
// shows "FPS=<n>". An optional toggle shows or hides the counter's own object. Frames of zero
// length count as frames but add no time; with no time at all the rate reads 0.

#include <vector>

#include "debug/ToggleBind.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class ShowFPS final : public Engine::Component {
public:
    float updateInterval = 1.0f;      // real seconds between two computations
    float integrationPeriod = 3.0f;   // real seconds of frames the rate is taken over
    TextOrRichText text;
    Engine::Handle<Engine::Toggle> fpsToggle;
    Engine::Handle<Engine::GameObject> showFPSParent;

    std::vector<float> dts;   // unscaled frame times, oldest first
    float updateTime = 0.0f;
    int fps = 0;
    float fpsFloat = 0.0f;

    void Start() override;
    void Update() override;
    // One frame of unscaledDelta seconds seen at real time now (what Update does).
    void AddFrame(float unscaledDelta, float now);

private:
    void ShowParent();
    bool toggleBound = false;
    Engine::Connection toggled;
};

}  // namespace HalvernTools::DebugTools
