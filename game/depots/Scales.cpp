/*
 * Shows the pan's fill in two ways, by event and by frame. Each change of the depot's values runs
 * UpdateView, which sets the cage and, at a low fill, the arrow; Update takes over the arrow once
 * the fill reaches the threshold. Both test the same threshold, so only one of them turns the
 * arrow at a given fill.
 */
#include "game/depots/Scales.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/GameConfig.h"
#include "game/depots/ScalesConfig.h"

namespace Pomvale {

float Scales::FillAmount() const {
    const ScalesDepot* pan = depot.Get();
    return pan != nullptr ? pan->CapFill() : 0.0f;
}

float Scales::AmountThreshold() { return GameConfig<ScalesConfig>().Scales_x2_Threshold_Percents / 100.0f; }

void Scales::Awake() {
    ComponentHasInstance::Awake();
    if (ScalesDepot* pan = depot.Get()) {
        valuesListener = pan->ValuesChanged.Connect(this, &Scales::UpdateView);
    } else {
        Engine::Log::Error("Scales: '%s' has no depot to show", gameObject().name().c_str());
    }
    if (Engine::Transform* holder = cage.Get()) {
        // Recorded before the first UpdateView below, which places the cage between these two
        // positions.
        _cageMaxPosition = holder->localPosition();
        _cageMinPosition = _cageMaxPosition + Engine::Vector3{0.0f, -1.0f, 0.0f} * _cageMaxDistance;
    }
    UpdateView();
}

void Scales::OnDestroy() { valuesListener.Reset(); }

void Scales::UpdateView() {
    const float fill = FillAmount();
    if (Engine::Transform* holder = cage.Get()) {
        // With a distance of 0.4, a fill of 0.25 leaves the cage 0.75 of the way up, 0.1 below its
        // top position.
        holder->SetLocalPosition(_cageMinPosition +
                                 (_cageMaxPosition - _cageMinPosition) * Engine::Mathf::Clamp01(1.0f - fill));
    }
    if (fill < AmountThreshold()) {
        if (Engine::Transform* pointer = arrow.Get())
            pointer->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, ArrowAngle(fill)));
    }
}

void Scales::Update() {
    const float threshold = AmountThreshold();
    if (FillAmount() < threshold) return;
    Engine::Transform* pointer = arrow.Get();
    if (pointer == nullptr) return;
    // PingPong runs 0 to 1 and back as its input grows by 2, which takes 0.1 s here. With a range
    // of 40 and a threshold of 0.85 the arrow swings between 14 and 24 degrees.
    const float tremble = Engine::Mathf::PingPong(Engine::Time::time() * 20.0f, 1.0f) * _angleRange * 0.25f;
    pointer->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, ArrowAngle(threshold) + tremble));
}

}  // namespace Pomvale
