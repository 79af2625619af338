#pragma once

// The fruit depot of a tree: a stack depot whose units hang at the tree's fruit points, found
// when the depot is created (every active transform under positionsTransform, itself included,
// except the depot's own, in hierarchy order; each point's object is switched off). Fruit n hangs
// at point n mod the number of points, so with 4 points fruits 1 to 5 use points 1, 2, 3, 0, 1,
// and grows from nothing to its full size in 0.5 s. A tree without any fruit point hangs its fruit
// at the depot's own position and says so once. One fruit every 0.1 s. The tree's owner locks and
// unlocks the depot and switches its collider. Main thread only.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "kit/depots/StackDepot.h"

namespace HcUtils {

class TreeDepot final : public StackDepot {
public:
    // The class declares a ResourceType() accessor, so the type is spelled in full inside it.
    HcUtils::ResourceType resourceType = HcUtils::ResourceType::Default;   // the fruit kind, set in the template
    Engine::Handle<Engine::Transform> positionsTransform;
    Engine::Handle<Engine::Collider> collider;
    std::vector<Engine::Handle<Engine::Transform>> _fruitPositions;
    int _positionsCount = 0;
    float baseDeltaFi = 105.0f;
    float baseDeltaTetha = 20.0f;
    float fi = 0.0f;
    float theta = 0.0f;
    float radius = 2.0f;

    [[nodiscard]] HcUtils::ResourceType ResourceType() const noexcept { return resourceType; }
    [[nodiscard]] int UnitsPerBurst() const override { return 1; }
    [[nodiscard]] float BurstDelay() const override { return 0.1f; }   // seconds
    // Gathers the fruit points (see the header comment).
    void Awake() override;
    // A pooled unit at the next fruit point, its scale tweened from 0 to full size in 0.5 s; it is
    // not made a child of the tree.
    IResource* CreateUnit(HcUtils::ResourceType type) override;

    // - SetColldierEnabled: switches the collider, when there is one.
    // - CreateFruit: Add(resourceType).
    // - GetUnitPosition: the n-th point of a spiral of `radius` around the tree (angles in degrees);
    //   it also stores the angles in fi and theta.
    void SetColldierEnabled(bool enabled);
    void CreateFruit();
    [[nodiscard]] Engine::Vector3 GetUnitPosition(int n);

private:
    // Depth first, each object before the objects under it; switched-off subtrees are skipped.
    void GatherPoints(Engine::Transform& at);
    // Where the fruit that makes the amount `amount` hangs.
    [[nodiscard]] Engine::Vector3 FruitPoint(int amount);

    bool missingPointsLogged = false;
};

}  // namespace HcUtils
