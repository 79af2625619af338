/*
 * Each OnProgress call, including the one made on switching, adds one frame's turn.
 */
#include "ui/TransformRotation.h"

#include "engine/core/Time.h"

namespace HalvernTools {

void TransformRotation::OnProgress(float /*progress*/) {
    tgt->SetLocalEulerAngles(tgt->localEulerAngles() + angleSpeed * Engine::Time::deltaTime());
}

}  // namespace HalvernTools
