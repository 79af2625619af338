#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "ui/TweenInTime.h"

namespace HalvernTools {

// A bump: over the first idleTimeFraction of a loop the target grows to tgtActionScale while
// rocking about z, then it breathes idleScaleLoops times up to tgtIdleScale. Its own PlayOnce
// runs the shake and cuts the idle phase off, ending in the rest pose (scale 1, no rotation).
class TweenShake : public TweenInTime {
public:
    Engine::Handle<Engine::Transform> tgt;   // unset: its own transform
    float tgtActionScale = 1.2f;
    float shakeAngle = 5.0f;                 // degrees
    float shakeSpeed = 10.0f;                // radians of the rocking cosine per unit of shake phase
    float idleTimeFraction = 0.09f;
    float tgtIdleScale = 1.05f;
    int idleScaleLoops = 2;

    using TweenInTime::OnProgress;
    void OnProgress(float progress) override;
    // The fractional part of elapsed / duration; 1 for a duration of 0 or less.
    [[nodiscard]] float GetProgress() const override;
    void PlayOnce() override;
};

}  // namespace HalvernTools
