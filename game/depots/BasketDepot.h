#pragma once

// The character's basket: a stack depot of fruit whose capacity follows
// PlayerConfig.FruitsBasketVolume every frame. Each fruit added is a pooled unit laid in the
// basket (a child of originTr) in rows of 3 and layers of 3 rows, at a random turn; arriving fruit
// aim at originTr. One fruit leaves every 0.1 s, the last laid first. Main thread only.
//
// Layout of fruit n (1 for the first, integer divisions, d the fruit's diameter, PingPong(t, L)
// counting 0, 1, ..., L, L - 1, ..., 0, 1, ...):
//   row = n / countPerRow, layer = row / rowsPerLayer;
//   (PingPong(n, countPerRow) d - depotDimensions.x, 0.12 layer, PingPong(row, rowsPerLayer) d - depotDimensions.y)
// so the first fruit lies at (-0.05, 0, -0.15) and the ninth starts the second layer at 0.12.
//
// ContentsChanged is raised after every change of the fruit held (Add, a spent fruit, a shown fruit
// destroyed from outside, Refill), once the stack holds the new fruit: ValuesChanged comes too
// early for that, as Add raises it before the new fruit is laid. The character saves the basket on it.

#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "kit/depots/StackDepot.h"

namespace Pomvale {

class BasketDepot final : public HcUtils::StackDepot {
public:
    Engine::Handle<Engine::Transform> originTr;
    Engine::Vector2 depotDimensions{0.16f, 0.15f};
    float _fruitDiameter = 0.11f;
    int _countPerRow = 3;
    int rowsPerLayer = 3;
    Engine::Event<> ContentsChanged;

    [[nodiscard]] int UnitsPerBurst() const override { return 1; }
    [[nodiscard]] float BurstDelay() const override { return 0.1f; }   // seconds
    // originTr; the basket's own transform when it is not set.
    [[nodiscard]] Engine::Transform* Transform() override;
    // The base step, then Capacity = FruitsBasketVolume.
    void ValidateValues() override;
    // A pooled unit made a child of originTr at GetUnitPosition(Amount), turned at random about
    // each axis (-180 to 180 degrees).
    HcUtils::IResource* CreateUnit(HcUtils::ResourceType type) override;
    // Where fruit n (n >= 1) lies in originTr's space (see the header comment).
    [[nodiscard]] Engine::Vector3 GetUnitPosition(int n) const;
    // The base steps; ContentsChanged follows a change of the amount (for Add, once the fruit is laid).
    void Add(HcUtils::ResourceType type) override;
    void SetAmount(int value) override;
    // The kinds of the fruit shown, the bottom one first.
    [[nodiscard]] std::vector<HcUtils::ResourceType> FruitKinds() const;
    // Lays these fruit on top of those held, as Add lays them, after taking the capacity from the
    // config; stops at the capacity. Nothing flies and Filled is not raised: the fruit were counted
    // when they first came. ValuesChanged and ContentsChanged follow once. Returns the number laid.
    int Refill(std::span<const HcUtils::ResourceType> fruit);
    // Adds count apples, one every 0.1 s of engine time; nothing starts it.
    Engine::Task<void> FillRoutine(int count);

private:
    bool laying = false;   // within Add, whose SetAmount comes before the fruit is on the stack
};

}  // namespace Pomvale
