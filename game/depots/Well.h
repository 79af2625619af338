#pragma once

// The well in the scene: the points of the character's climb into and out of it (the middle of
// the rim, where it starts climbing down; the entrance inside, where it lands; the exit, where it
// steps out) and the bottom, the lowest point of the shaft. Inside, the climb stays between the
// bottom and the middle: above the middle the character would be out of the well, below the bottom
// under the lowest its water sinks to. Set in the scene.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Pomvale {

class Well final : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> entranceTransform;
    Engine::Handle<Engine::Transform> middleTransform;
    Engine::Handle<Engine::Transform> exitTransform;
    Engine::Handle<Engine::Transform> bottomTransform;

    // nullptr when the point is not set.
    [[nodiscard]] Engine::Transform* GetEntrance() const noexcept { return entranceTransform.Get(); }
    [[nodiscard]] Engine::Transform* GetMiddle() const noexcept { return middleTransform.Get(); }
    [[nodiscard]] Engine::Transform* GetExit() const noexcept { return exitTransform.Get(); }
    [[nodiscard]] Engine::Transform* GetBottom() const noexcept { return bottomTransform.Get(); }
};

}  // namespace Pomvale
