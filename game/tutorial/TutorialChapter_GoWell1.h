#pragma once

// Chapter 3: unlocks and shows the watering can, then points at the well until the can is filled
// (a new FilledCan: a can that is full already has to be emptied and filled again). Starts once
// chapter 2 is completed. The can is unlocked also when this chapter does not run (completed
// without running, or the tutorial switched off), so that the garden never stays without water.

#include "game/tutorial/PomvaleTutorialChapter.h"

namespace Pomvale {

class TutorialChapter_GoWell1 final : public PomvaleTutorialChapter {
public:
    [[nodiscard]] bool condition() override { return PreviousCompleted(); }
    [[nodiscard]] Engine::Task<void> Showing() override;
    // Unlocks the can while this chapter will not run and the can is still locked.
    void Update() override;

    // The chapter's set-up: the can unlocked on the player record and shown on the character.
    static void UnlockCan();

private:
    bool _filled = false;
};

}  // namespace Pomvale
