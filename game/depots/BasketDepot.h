#pragma once

// The character's basket: a stack depot of fruit whose capacity follows
// PlayerConfig.FruitsBasketVolume every frame. Each fruit added is a pooled unit laid in the
// basket (a child of originTr) in rows of 3 and layers of 3 rows, at a random turn; arriving fruit
// aim at originTr. One fruit leaves every 0.1 s, the last laid first. Main thread only.
//
// ContentsChanged is raised after every change of the fruit held (Add, a spent fruit, a shown fruit
// destroyed from outside, Refill), once the stack holds the new fruit: ValuesChanged comes too
// early for that, as Add raises it before the new fruit is laid.
//
// The character's basket is kept on the player record: from RestoreSaved until StopSaving every
// change of the basket, fruit on their way to it included, is written to the record. Before
// RestoreSaved nothing is written, so a basket not yet laid cannot overwrite the saved one.

#include <span>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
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
    // Where fruit n (n >= 1) lies in originTr's space: rows of _countPerRow, layers of rowsPerLayer
    // rows, 0.12 apart.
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
    // Lays the player record's fruit in the basket (nothing flies, nothing is raised that would
    // count them again), then saves on every change; nothing without a game root. Kinds that are no
    // fruit and fruit beyond the capacity are logged and left out.
    void RestoreSaved();
    // No more saving, as the character that carries the basket goes.
    void StopSaving();

private:
    void Save();

    bool laying = false;   // within Add, whose SetAmount comes before the fruit is on the stack
    bool saving = false;   // from RestoreSaved until StopSaving
    int contentsListener = 0;
    int flightsListener = 0;
};

}  // namespace Pomvale
