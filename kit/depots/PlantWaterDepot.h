#pragma once

// A bed's water: a simple depot whose arriving water aims at waterTarget. The bed locks, unlocks
// and empties it (its Filled handler). Main thread only.

#include "engine/base/Handle.h"
#include "kit/depots/SimpleDepot.h"

namespace HcUtils {

class PlantWaterDepot final : public SimpleDepot {
public:
    Engine::Handle<Engine::Transform> waterTarget;
    float rawAmount = 0.0f;       // read by nothing
    float _lastSpendTime = 0.0f;  // engine time of the last Spend(rate)

    // waterTarget; nullptr when it is not set.
    [[nodiscard]] Engine::Transform* Transform() override { return waterTarget.Get(); }
    // The base Add, then rawAmount follows the amount.
    void Add(ResourceType kind) override;
    using SimpleDepot::Spend;
    // One unit less when more than 1 / rate seconds of engine time have passed since the last one.
    void Spend(float rate);
};

}  // namespace HcUtils
