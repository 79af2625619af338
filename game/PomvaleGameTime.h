#pragma once

#include "ECSGame/GameTimeController.h"

namespace Pomvale {

// The game's game-time controller: time spent away grants no progress through it (the well refills
// by wall-clock time on its own).
class PomvaleGameTime final : public HalvernTools::ECSGame::GameTimeController {
public:
    void ApplyOfflineTime(float /*seconds*/, HalvernTools::ECSGame::OfflineType /*type*/) override {}
};

}  // namespace Pomvale
