#pragma once

// A plant's scene component: one level object per grow level, a fruit depot component, and the
// level-up particles. Growing writes the plant's record (level and progress), pops the new level
// object in, switches the particles on and vibrates. The ripening timer runs every frame from
// creation, whatever the level; the bed asks for fruit (MakeFruits) only while the plant is
// full-grown and its fruit depot is open. A record that no longer exists (after a world reset) is
// not written.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/entities/Entity.h"
#include "game/ScaleTween.h"
#include "game/plants/IPlant.h"
#include "kit/IValidatable.h"

namespace Pomvale {

class BasePlant : public Engine::Component, public IPlant, public HcUtils::IValidatable {
public:
    static constexpr float growAnimationLength = 0.7f;   // seconds

    std::vector<Engine::Handle<Engine::GameObject>> growLevels;   // index = level
    Engine::Handle<Engine::Component> depotBehaviour;             // holds the fruit depot
    Engine::Handle<Engine::GameObject> levelupParticles;
    float _fruitTimer = 0.0f;   // seconds
    Engine::Handle<Engine::GameObject> activeGrowLevel;

    // --- IPlant ---
    [[nodiscard]] int Level() const override { return _level; }
    void SetLevel(int value) override { _level = value; }
    [[nodiscard]] int MaxLevel() const override { return 3; }
    [[nodiscard]] float GrowProgress() const override { return _growProgress; }
    void SetGrowProgress(float value) override { _growProgress = value; }
    [[nodiscard]] bool IsMaxLevel() const override { return _level > 2; }
    [[nodiscard]] float WaterPerSecond() const override { return 1.0f; }
    [[nodiscard]] bool IsLocked() const override { return false; }
    // Nothing at the top level; otherwise progress to 1 (instant) or by delta x GrowSpeed, the
    // record written, and at exactly 1 the level-up.
    void Grow(bool instant) override;
    void MakeFruits() override;
    void CreateFruit() override {}
    void Load(Engine::Entity record) override;

    // --- Own operations ---
    [[nodiscard]] virtual float GrowSpeed() const { return 1.0f; }
    [[nodiscard]] virtual float FruitInterval() const { return 0.5f; }   // seconds
    // Level and progress from the record; the level's object shown.
    virtual void LoadFromEntity();
    // The level-up: level + 1, progress 0, the new level shown and popped in, particles, record, a
    // heavy vibration.
    virtual void OnGrown();
    void ValidateValues() override {}
    // Level object i active only for i = level.
    void SetGrowLevel(int level);
    [[nodiscard]] Engine::Entity Entity() const noexcept { return entity; }

    // Every frame: the ripening timer runs, then ValidateValues.
    void Update() override;

protected:
    // Writes level and progress into the record, when it exists.
    void WriteRecord();

private:
    int _level = 0;
    float _growProgress = 0.0f;
    // The pop-in of the level just reached; kept here so that its second step still runs.
    ScaleTween levelUpTween;
    Engine::Entity entity = Engine::Entity::Null();
};

}  // namespace Pomvale
