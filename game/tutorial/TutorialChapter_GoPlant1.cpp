/*
 * Waits for one plant entity to change its level. The set-up step records the plant and its level,
 * and the polled condition compares the present level with the recorded one, taking a plant anew
 * when the recorded one is missing.
 */
#include "game/tutorial/TutorialChapter_GoPlant1.h"

#include "ECSGame/ECSUtils.h"
#include "game/plants/PlantData.h"

namespace Pomvale {

namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

// The level of a full-grown plant.
constexpr int topLevel = 3;

}  // namespace

Engine::Task<void> TutorialChapter_GoPlant1::Showing() {
    const Engine::Handle<TutorialChapter_GoPlant1> self(this);
    return ShowUntil(
        {},
        [self]() -> StopWaiting {
            // Cleared first because TakePlant leaves both fields untouched when it finds nothing,
            // and a plant from an earlier showing would then remain.
            self->plant = Engine::Entity::Null();
            self->TakePlant();
            return {};
        },
        [self] {
            TutorialChapter_GoPlant1* chapter = self.Get();
            return chapter == nullptr || chapter->Grown();
        });
}

void TutorialChapter_GoPlant1::TakePlant() {
    const Engine::Entity found = ECSUtils::GetSingleEntity<TutorialPlant>(true);
    if (found.IsNull() || !ECSUtils::HasComponent<PlantData>(found)) return;
    plant = found;
    startLevel = ECSUtils::GetComponentData<PlantData>(found).level;
}

bool TutorialChapter_GoPlant1::Grown() {
    if (plant.IsNull() || !ECSUtils::HasComponent<PlantData>(plant)) {
        plant = Engine::Entity::Null();
        TakePlant();
        if (plant.IsNull()) return false;
        // A plant found only now has not grown under this chapter yet.
        return startLevel >= topLevel;
    }
    // A plant recorded at level 1 completes the chapter on reaching 2; one recorded at 3 completes
    // it at the first check.
    return ECSUtils::GetComponentData<PlantData>(plant).level != startLevel || startLevel >= topLevel;
}

}  // namespace Pomvale
