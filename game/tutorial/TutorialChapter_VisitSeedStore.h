#pragma once

// Chapter 1: the arrow points at the seed store until a seed is bought (the seed store
// controller's Modified). It may always start.

#include "game/tutorial/PomvaleTutorialChapter.h"

namespace Pomvale {

class TutorialChapter_VisitSeedStore final : public PomvaleTutorialChapter {
public:
    [[nodiscard]] Engine::Task<void> Showing() override;

private:
    bool _seedBought = false;
};

}  // namespace Pomvale
