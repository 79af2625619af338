#pragma once

// Chapter 1: the arrow points at the seed store until a seed is bought (the seed store
// controller's Modified), or at once when the saved purchase levels show one bought already (a
// restart before the chapter was counted). It may always start.

#include "game/tutorial/PomvaleTutorialChapter.h"

namespace Pomvale {

class TutorialChapter_VisitSeedStore final : public PomvaleTutorialChapter {
public:
    [[nodiscard]] Engine::Task<void> Showing() override;

private:
    bool _seedBought = false;
};

}  // namespace Pomvale
