#pragma once

// The scales' view, reached through Scales::instance(): the cage (the pan's holder) sinks by up to
// _cageMaxDistance as the pan fills, and the arrow turns from -_angleRange/2 (empty) towards
// +_angleRange/2 (full). From the doubling threshold on (ScalesConfig), the arrow trembles between
// the threshold's angle and a quarter of the range beyond it, ten times a second of engine time.
// Main thread only.

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "foundation/ComponentHasInstance.h"
#include "game/depots/ScalesDepot.h"

namespace Pomvale {

class Scales final : public HalvernTools::ComponentHasInstance<Scales> {
public:
    Engine::Handle<ScalesDepot> depot;
    Engine::Handle<Engine::Transform> cage;
    Engine::Handle<Engine::Transform> arrow;
    Engine::Vector3 _cageMaxPosition;   // the cage's local position when created (empty pan)
    Engine::Vector3 _cageMinPosition;   // _cageMaxDistance below it (full pan)
    float _cageMaxDistance = 0.4f;
    float _angleRange = 40.0f;          // degrees

    // The depot's CapFill; 0 without a depot.
    [[nodiscard]] float FillAmount() const;
    // Scales_x2_Threshold_Percents / 100.
    [[nodiscard]] static float AmountThreshold();

    // Follows the depot's ValuesChanged, records the cage's range, then shows the fill once.
    void Awake() override;
    // The trembling arrow while the fill is at the threshold or above.
    void Update() override;
    void OnDestroy() override;

    // The cage and, below the threshold, the arrow follow the fill.
    void UpdateView();

private:
    [[nodiscard]] float ArrowAngle(float fill) const { return fill * _angleRange - _angleRange / 2.0f; }

    Engine::Connection valuesListener;
};

}  // namespace Pomvale
