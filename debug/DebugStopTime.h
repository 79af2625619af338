#pragma once

// A keyboard key (the space bar by default) that toggles the game's pause when released, unless a
// text field takes the keys.

#include "engine/core/Component.h"
#include "engine/platform/Input.h"

namespace HalvernTools::DebugTools {

class DebugStopTime final : public Engine::Component {
public:
    Engine::KeyCode button = Engine::KeyCode::Space;

    void Update() override;
};

}  // namespace HalvernTools::DebugTools
