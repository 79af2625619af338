#pragma once

// A fruit tree: a plant whose fruit depot (a TreeDepot) opens, with its collider, when the tree is
// full-grown, and which ripens one fruit per ripening time of its fruit kind. The fruit count is
// written into the record's SimpleDepotData at every change of the depot, and a loaded tree hangs
// its saved fruit again (never more than its depot holds).

#include "engine/core/Event.h"
#include "game/plants/BasePlant.h"
#include "kit/depots/TreeDepot.h"

namespace Pomvale {

class TreePlant final : public BasePlant {
public:
    // depotBehaviour when it is a TreeDepot; nullptr otherwise.
    [[nodiscard]] HcUtils::TreeDepot* Depot() const;

    [[nodiscard]] float GrowSpeed() const override { return 10000.0f; }
    [[nodiscard]] float WaterPerSecond() const override { return 3.0f; }
    // The fruit depot's lock; a tree without a depot counts as locked.
    [[nodiscard]] bool IsLocked() const override;
    // 0.0001 s while the harvesting tutorial runs; otherwise the ripening time of the depot's kind
    // (1 s for another kind).
    [[nodiscard]] float FruitInterval() const override;
    void LoadFromEntity() override;
    void OnGrown() override;
    // One fruit more when the depot is not full.
    void CreateFruit() override;

    // Shows level 0 and starts writing the fruit count.
    void Awake() override;

private:
    void OpenDepot();
    Engine::Connection fruitChanged;
};

}  // namespace Pomvale
