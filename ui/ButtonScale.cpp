/*
 * Pointer events only set the target and Update moves the scale toward it, so a release midway
 * turns back from the current size.
 */
#include "ui/ButtonScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace HalvernTools {

void ButtonScale::OnPointerDown(Engine::PointerEventData& /*eventData*/) { targetScale = scale; }
void ButtonScale::OnPointerUp(Engine::PointerEventData& /*eventData*/) { targetScale = 1.0f; }

void ButtonScale::Update() {
    // At speed 5, growing from 1 to 1.2 takes 0.04 s.
    currScale = Engine::Mathf::MoveTowards(currScale, targetScale, speed * Engine::Time::deltaTime());
    transform().SetLocalScale({currScale, currScale, currScale});
}

}  // namespace HalvernTools
