#pragma once

#include "ECSGame/levels/LevelsView.h"
#include "game/PomvaleBindings.h"

namespace Pomvale {

// The game's levels view; the game has no change-location window.
class PomvaleLevelsView final : public HalvernTools::ECSGame::LevelsView<PomvaleLevelView> {
public:
    void ShowChangeLocationWindow() override {}
};

}  // namespace Pomvale
