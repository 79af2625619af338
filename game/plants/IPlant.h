#pragma once

#include "engine/entities/Entity.h"

namespace Pomvale {

// A plant as its bed sees it. Levels run from 0 to MaxLevel (3, full-grown).
class IPlant {
public:
    virtual ~IPlant() = default;
    [[nodiscard]] virtual int Level() const = 0;
    virtual void SetLevel(int value) = 0;
    [[nodiscard]] virtual int MaxLevel() const = 0;
    [[nodiscard]] virtual float GrowProgress() const = 0;
    virtual void SetGrowProgress(float value) = 0;
    [[nodiscard]] virtual bool IsMaxLevel() const = 0;
    [[nodiscard]] virtual float WaterPerSecond() const = 0;
    // Whether the fruit depot is locked.
    [[nodiscard]] virtual bool IsLocked() const = 0;
    // One step of growth (the whole step when instant); the record is written.
    virtual void Grow(bool instant) = 0;
    // A fruit when the ripening timer has passed the fruit interval.
    virtual void MakeFruits() = 0;
    virtual void CreateFruit() = 0;
    // Gives the plant its record, from which it loads itself once.
    virtual void Load(Engine::Entity record) = 0;
};

}  // namespace Pomvale
