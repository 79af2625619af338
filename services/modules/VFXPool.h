#pragma once

// A pool of visual effects: copies of one effect template made up front under the pool, shown at
// a position, and put back in the pool once their duration of game time has passed. The pool
// grows by one copy whenever it is asked for an effect while none is idle. Main thread only.

#include <deque>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace HalvernTools::VFX {

class VFXView;

class VFXPool : public Engine::Component {
public:
    Engine::Handle<VFXView> effectTemplate;   // serialised as "template"
    int initialCount = 10;

    // Makes initialCount inactive copies of the template under the pool's object and queues them.
    void Awake() override;
    // Shows the oldest idle copy (a new one when none is idle) at the world position; nullptr, with
    // an error in the log, when there is no template to copy.
    VFXView* Show(Engine::Vector3 position);
    // Queues the effect as idle again.
    void Return(VFXView& view);
    [[nodiscard]] std::size_t idleCount() const noexcept { return idle.size(); }

private:
    VFXView* MakeCopy();
    std::deque<Engine::Handle<VFXView>> idle;   // oldest first
};

// One pooled effect: shown for duration seconds of game time, then hidden and returned.
class VFXView : public Engine::Component {
public:
    float duration = -1.0f;   // seconds; the longest duration of the effect's particle systems
    Engine::Handle<VFXPool> pool;
    float remaining = 0.0f;   // seconds

    void Show(Engine::Vector3 position, VFXPool* fromPool);
    void Update() override;
};

}  // namespace HalvernTools::VFX
