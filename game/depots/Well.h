#pragma once

// The well in the scene: the three points of the character's climb into and out of it (the
// middle of the rim, where it starts climbing down, and where it steps out). Set in the scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace Pomvale {

class Well final : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> entranceTransform;
    Engine::Handle<Engine::Transform> middleTransform;
    Engine::Handle<Engine::Transform> exitTransform;

    // nullptr when the point is not set.
    [[nodiscard]] Engine::Transform* GetEntrance() const noexcept { return entranceTransform.Get(); }
    [[nodiscard]] Engine::Transform* GetMiddle() const noexcept { return middleTransform.Get(); }
    [[nodiscard]] Engine::Transform* GetExit() const noexcept { return exitTransform.Get(); }
};

}  // namespace Pomvale
