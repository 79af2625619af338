/*
 * Eases with the smoothstep curve, slow at both ends: progress 0.25 turns about 0.16 of the way.
 */
#include "ui/TweenRotation.h"

#include "engine/math/Mathf.h"

namespace HalvernTools {

void TweenRotation::OnProgress(float progress) {
    const float p = Engine::Mathf::Clamp01(progress);
    const float t = 3.0f * p * p - 2.0f * p * p * p;
    tgt->SetLocalEulerAngles(angleStart + (angleEnd - angleStart) * t);
}

}  // namespace HalvernTools
