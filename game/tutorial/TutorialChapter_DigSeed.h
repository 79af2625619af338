#pragma once

// Chapter 2: the arrow points at the planted bed until the player character has dug it (Digged),
// or at once when a saved bed is dug already (a restart before the chapter was counted). Starts
// once chapter 1 is completed.

#include "game/tutorial/PomvaleTutorialChapter.h"

namespace Pomvale {

class TutorialChapter_DigSeed final : public PomvaleTutorialChapter {
public:
    [[nodiscard]] bool condition() override { return PreviousCompleted(); }
    [[nodiscard]] Engine::Task<void> Showing() override;

private:
    bool _digged = false;
};

}  // namespace Pomvale
