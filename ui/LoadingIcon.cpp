/*
 * Update takes the fill from a ping-pong of game time and compares it with the previous frame's to
 * tell rising from falling.
 */
#include "ui/LoadingIcon.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace RZQ::UI {

void LoadingIcon::Awake() { image = GetComponent<Engine::Image>(); }

void LoadingIcon::Update() {
    Engine::Image* target = image.Get();
    if (target == nullptr) return;
    const float fill = Engine::Mathf::PingPong(Engine::Time::time(), 1.0f);
    // While falling, a fill of 0.25 turns the icon to 90 degrees.
    if (fill < lastFillValue) {
        transform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 360.0f * fill));
    } else {
        transform().SetRotation(Engine::Quaternion::identity);
    }
    lastFillValue = fill;
    target->SetFillAmount(fill);
}

}  // namespace RZQ::UI
