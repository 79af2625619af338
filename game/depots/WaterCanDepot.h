#pragma once

// The character's watering can: a simple depot of water whose capacity follows
// PlayerConfig.BottleVolume every frame, and whose water renderers show how full it is (the float
// "_FillValue" of each renderer's own material values, its FillAmount). Arriving water aims at
// dropTarget and poured water starts there. One drop every 0.15 s. Not saved: each run starts
// with the amount the scene gives. Main thread only.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/graphics/MeshRenderer.h"
#include "kit/depots/SimpleDepot.h"

namespace Pomvale {

class WaterCanDepot final : public HcUtils::SimpleDepot {
public:
    std::vector<Engine::Handle<Engine::MeshRenderer>> waterRenderers;
    Engine::Handle<Engine::Transform> dropTarget;

    [[nodiscard]] int UnitsPerBurst() const override { return 1; }
    [[nodiscard]] float BurstDelay() const override { return 0.15f; }   // seconds
    // dropTarget; the can's own transform when it is not set.
    [[nodiscard]] Engine::Transform* Transform() override;
    // The base step, then Capacity = BottleVolume (the setter raises ValuesChanged only on a change
    // and never clamps the amount).
    void ValidateValues() override;
    // "_FillValue" = FillAmount on every renderer of waterRenderers.
    virtual void OnValuesChanged();

    // Follows its own ValuesChanged and shows the fill once.
    void Awake() override;

private:
    Engine::Connection valuesChanged;
};

}  // namespace Pomvale
