/*
 * Polls the depot each frame and passes its dryness on only when it differs from the last value.
 */
#include "game/beds/DrynessIndicator.h"

#include "engine/core/GameObject.h"

namespace Pomvale {

void DrynessIndicator::SetActive(bool active) { gameObject().SetActive(active); }

// Kept as a component handle, so Update can notice that the depot is gone and stop.
void DrynessIndicator::SetDepot(HcUtils::IDepot& shown) { depot = dynamic_cast<Engine::Component*>(&shown); }

void DrynessIndicator::Update() {
    const auto* shown = dynamic_cast<const HcUtils::IDepot*>(depot.Get());
    if (shown == nullptr) return;
    const float value = 1.0f - shown->FillAmount();
    if (value == Value) return;
    Value = value;
    if (Engine::Animator* parameters = animator.Get()) parameters->SetFloat("Value", value);
}

}  // namespace Pomvale
