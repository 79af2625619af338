#pragma once

// Chapter 5: unlocks and shows the basket, then points at the grown tree until the basket is full
// (FilledBasket). While it runs IsActive is true, and fruit trees then ripen a fruit every frame, so
// harvesting is never held up by ripening; IsActive is false again however the chapter ends.
// Starts once chapter 4 is completed. The basket is unlocked also when this chapter does not run
// (completed without running, or the tutorial switched off), so that fruit can always be picked
// and sold.

#include "game/tutorial/PomvaleTutorialChapter.h"

namespace Pomvale {

class TutorialChapter_CollectFruits final : public PomvaleTutorialChapter {
public:
    static inline bool IsActive = false;

    [[nodiscard]] bool condition() override { return PreviousCompleted(); }
    [[nodiscard]] Engine::Task<void> Showing() override;
    // Unlocks the basket while this chapter will not run and the basket is still locked.
    void Update() override;

    // The chapter's set-up: the basket unlocked on the player record and shown on the character.
    static void UnlockBasket();

private:
    bool _filled = false;
};

}  // namespace Pomvale
