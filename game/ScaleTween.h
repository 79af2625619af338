#pragma once

// A two-step scale animation of one transform, as the game's pop-ins use it: from a start scale to
// a first scale, then on to the end scale, on scaled engine time. The object owning it may kill it
// at any step (a new animation replaces a running one). The steps stop by themselves once the
// transform is destroyed.

#include <functional>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Pomvale {

class ScaleTween final {
public:
    // Kills a running animation, then scales target from `from` to `via` in viaSeconds and on to
    // `to` in toSeconds; onDone runs when the second step completes.
    void Play(Engine::Transform& target, Engine::Vector3 from, Engine::Vector3 via, float viaSeconds,
              Engine::Vector3 to, float toSeconds, std::function<void()> onDone = {});
    void Kill();
    [[nodiscard]] bool IsActive() const;

private:
    // Shared with the first step's completion, which puts the second step in its place.
    std::shared_ptr<Engine::TweenHandle> running = std::make_shared<Engine::TweenHandle>();
};

}  // namespace Pomvale
