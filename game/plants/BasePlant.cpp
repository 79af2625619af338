/*
 * Carries a plant's level and progress between its record and the scene. Load reads them, Grow
 * advances and stores the progress, and at full progress OnGrown raises the level and stores
 * again. Fruit timing is separate: Update adds to the timer and MakeFruits spends it.
 */
#include "game/plants/BasePlant.h"

#include "ECSGame/ECSUtils.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/plants/PlantData.h"
#include "services/share/Haptic.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using Engine::Vector3;

void BasePlant::Load(Engine::Entity record) {
    entity = record;
    LoadFromEntity();
}

void BasePlant::LoadFromEntity() {
    const PlantData data = ECSUtils::GetComponentData<PlantData>(entity);
    _level = data.level;
    _growProgress = data.growProgress;
    SetGrowLevel(_level);
}

void BasePlant::SetGrowLevel(int level) {
    // Cleared first, so that a level with no object leaves no earlier one behind for the pop-in to
    // play on.
    activeGrowLevel = nullptr;
    for (std::size_t i = 0; i < growLevels.size(); ++i) {
        Engine::GameObject* object = growLevels[i].Get();
        if (object == nullptr) continue;
        const bool shown = static_cast<int>(i) == level;
        object->SetActive(shown);
        if (shown) activeGrowLevel = object;
    }
}

void BasePlant::WriteRecord() {
    if (entity.IsNull() || !ECSUtils::Exists(entity)) return;
    const int level = _level;
    const float progress = _growProgress;
    ECSUtils::ModifyComponent<PlantData>(entity, [level, progress](PlantData& data) {
        data.level = level;
        data.growProgress = progress;
    });
}

void BasePlant::Grow(bool instant) {
    if (_level > 2) return;
    // MoveTowards stops at its target, so progress lands on exactly 1 and the equality test below
    // holds. At speed 1 and a delta of 0.25, growth from 0 takes four calls.
    _growProgress =
        instant ? 1.0f : Engine::Mathf::MoveTowards(_growProgress, 1.0f, Engine::Time::deltaTime() * GrowSpeed());
    WriteRecord();
    if (_growProgress == 1.0f) OnGrown();
}

void BasePlant::OnGrown() {
    _level += 1;
    _growProgress = 0.0f;
    SetGrowLevel(_level);
    // The pop-in of the new level: up to a stretched scale, then settling.
    if (Engine::GameObject* level = activeGrowLevel.Get()) {
        levelUpTween.Play(level->transform(), Vector3{0.5f, 0.5f, 0.5f}, Vector3{1.0f, 1.2f, 1.0f}, 0.42f,
                          Vector3{1.0f, 1.0f, 1.0f}, 0.28f);
    }
    if (Engine::GameObject* particles = levelupParticles.Get()) {
        // The burst switches itself off when it is done; one still running starts over, because
        // its system plays each time it is switched on.
        if (particles->activeSelf()) particles->SetActive(false);
        particles->SetActive(true);
    }
    // Grow has just stored the old level with progress 1; this write replaces it with the new
    // level and progress 0.
    WriteRecord();
    HalvernTools::Haptic::Vibrate(HalvernTools::HapticType::Heavy);
}

void BasePlant::MakeFruits() {
    // The timer goes back to 0 instead of losing one interval, so a call asks for at most one
    // fruit however long it has run.
    if (_fruitTimer > FruitInterval()) {
        CreateFruit();
        _fruitTimer = 0.0f;
    }
}

void BasePlant::Update() {
    _fruitTimer += Engine::Time::deltaTime();
    ValidateValues();
}

}  // namespace Pomvale
