#pragma once

// Chapter 6: points at the scales until fruit lies on them (the scales' fill fraction above 0).
// Starts once chapter 5 is completed.

#include "game/tutorial/PomvaleTutorialChapter.h"

namespace Pomvale {

class TutorialChapter_ScaleFruits final : public PomvaleTutorialChapter {
public:
    [[nodiscard]] bool condition() override { return PreviousCompleted(); }
    [[nodiscard]] Engine::Task<void> Showing() override;
};

}  // namespace Pomvale
