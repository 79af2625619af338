#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/TweenInTime.h"

namespace HcUtils {

// Moves its target away from the world position it had when created, by up to jiggle, and back.
class TweenJiggle : public HalvernTools::TweenInTime {
public:
    Engine::Handle<Engine::Transform> target;
    Engine::Vector3 jiggle;
    Engine::Vector3 startPosition;
    bool easeOut = false;   // the offset follows a quarter sine instead of a straight line

    using TweenInTime::OnProgress;
    void OnProgress(float progress) override;
    void Awake() override;
};

}  // namespace HcUtils
