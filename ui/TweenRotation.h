#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/TweenInTime.h"

namespace HalvernTools {

// Turns its target's local Euler angles from angleStart to angleEnd (degrees), eased in and out.
class TweenRotation : public TweenInTime {
public:
    Engine::Handle<Engine::Transform> tgt;
    Engine::Vector3 angleStart;
    Engine::Vector3 angleEnd;

    using TweenInTime::OnProgress;
    void OnProgress(float progress) override;
};

}  // namespace HalvernTools
