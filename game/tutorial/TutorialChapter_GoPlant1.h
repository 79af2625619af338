#pragma once

// Chapter 4: points at the tutorial plant (the first plant ever planted) until it has grown once
// from the level it had when the chapter began, so a plant that grew further already waits for its
// next growth. A plant that is already full-grown when the chapter begins cannot grow again: the
// chapter then completes. Without a tutorial plant yet, it waits for one and compares with the
// level that one has when found. Starts once chapter 3 is completed.

#include "engine/entities/Entity.h"
#include "game/tutorial/PomvaleTutorialChapter.h"

namespace Pomvale {

class TutorialChapter_GoPlant1 final : public PomvaleTutorialChapter {
public:
    [[nodiscard]] bool condition() override { return PreviousCompleted(); }
    [[nodiscard]] Engine::Task<void> Showing() override;

private:
    // Takes the tutorial plant and its saved level when there is one.
    void TakePlant();
    [[nodiscard]] bool Grown();

    Engine::Entity plant = Engine::Entity::Null();
    int startLevel = 0;
};

}  // namespace Pomvale
