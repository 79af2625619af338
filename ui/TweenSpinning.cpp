/*
 * Each progress call adds rotation times the frame's game time to the target's Euler angles.
 */
#include "ui/TweenSpinning.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace HcUtils {

void TweenSpinning::OnProgress(float /*progress*/) {
    target->SetRotation(Engine::Quaternion::Euler(target->eulerAngles() + rotation * Engine::Time::deltaTime()));
}

}  // namespace HcUtils
