#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "ui/TweenInTime.h"

namespace HalvernTools {

// Scales its target uniformly from 1 to tgtScale as the progress goes from 0 to 1.
class TweenScale : public TweenInTime {
public:
    Engine::Handle<Engine::Transform> tgt;
    float tgtScale = 1.0f;

    using TweenInTime::OnProgress;
    void OnProgress(float progress) override;
};

}  // namespace HalvernTools
