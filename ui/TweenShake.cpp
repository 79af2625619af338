/*
 * Splits each loop into a shaking phase, up to idleTimeFraction, and a phase of plain scale pulses
 * after it. Its own GetProgress rises from 0 to 1 and starts over, unlike the base's way there and
 * back, so the phases run in order.
 */
#include "ui/TweenShake.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace HalvernTools {

using Engine::Mathf;

void TweenShake::OnProgress(float progress) {
    Engine::Transform& target = tgt ? *tgt : transform();
    const float f = idleTimeFraction;
    if (progress <= f) {
        // A zero fraction leaves no shake phase; only progress 0 lands here then.
        const float q = f > 0.0f ? progress / f : 0.0f;
        // Goes 0, 1, 0 as q goes 0, 0.5, 1, so the phase starts and ends at scale 1 and angle 0.
        const float pong = Mathf::PingPong(2.0f * q, 1.0f);
        const float scale = Mathf::Lerp(1.0f, tgtActionScale, pong);
        target.SetLocalScale({scale, scale, scale});
        const float angle = Mathf::Lerp(0.0f, shakeAngle * Mathf::Cos(shakeSpeed * q), pong);
        target.SetLocalRotation(Engine::Quaternion::AngleAxis(angle, Engine::Vector3::forward));
    } else {
        const float q = f < 1.0f ? (progress - f) / (1.0f - f) : 0.0f;
        // An even idleScaleLoops ends the phase back at scale 1, an odd one at tgtIdleScale.
        const float scale =
            Mathf::Lerp(1.0f, tgtIdleScale, Mathf::PingPong(static_cast<float>(idleScaleLoops) * q, 1.0f));
        target.SetLocalScale({scale, scale, scale});
        target.SetLocalRotation(Engine::Quaternion::identity);
    }
}

float TweenShake::GetProgress() const {
    if (!(duration > 0.0f)) return 1.0f;
    const float loops = elapsed / duration;
    // Keeps the fraction: 2.25 loops give 0.25.
    return loops - std::floor(loops);
}

void TweenShake::PlayOnce() {
    loopsCount = 1.0f - idleTimeFraction;
    SetEnabled(true);
}

}  // namespace HalvernTools
