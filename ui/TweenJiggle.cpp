/*
 * Recomputes the position from startPosition on each call, so offsets never add up.
 */
#include "ui/TweenJiggle.h"

#include "engine/math/Mathf.h"

namespace HcUtils {

using Engine::Mathf;

void TweenJiggle::OnProgress(float progress) {
    // Progress 0.5 gives about 0.71 when eased.
    const float q = easeOut ? Mathf::Sin(progress * Mathf::PI / 2.0f) : progress;
    target->SetPosition(startPosition + jiggle * q);
}

void TweenJiggle::Awake() {
    TweenInTime::Awake();
    startPosition = target->position();
}

}  // namespace HcUtils
