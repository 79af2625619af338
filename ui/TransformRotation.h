#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/TweenInTime.h"

namespace HalvernTools {

// Keeps turning its target at angleSpeed (degrees per second of game time) whatever the progress;
// it stands still while the game is paused, also with realtime set.
class TransformRotation : public TweenInTime {
public:
    Engine::Handle<Engine::Transform> tgt;
    Engine::Vector3 angleSpeed;

    using TweenInTime::OnProgress;
    void OnProgress(float progress) override;
};

}  // namespace HalvernTools
