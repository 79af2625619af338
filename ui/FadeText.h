#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

// A floating text, used as a template: each PlayInstance makes a copy that drifts by move while
// fading out over duration seconds of game time, then destroys itself.
class FadeText : public Engine::Component {
public:
    Engine::Handle<Engine::Label> label;
    float duration = 1.0f;   // seconds
    Engine::Vector3 move{10.0f, 30.0f, 0.0f};   // world offset reached at the end

    // Deactivates this template, plays a copy with the text under parent at the world position
    // and completes once the copy is destroyed (or was destroyed from outside).
    [[nodiscard]] Engine::Task<void> PlayInstance(std::string text, Engine::Vector3 position,
                                                  Engine::Transform* parent);
};

}  // namespace HalvernTools
