#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/TweenInTime.h"

namespace HcUtils {

// Keeps turning its target's world rotation at rotation (degrees per second of game time) whatever
// the progress; it stands still while the game is paused.
class TweenSpinning : public HalvernTools::TweenInTime {
public:
    Engine::Handle<Engine::Transform> target;
    Engine::Vector3 rotation;

    using TweenInTime::OnProgress;
    void OnProgress(float progress) override;
};

}  // namespace HcUtils
