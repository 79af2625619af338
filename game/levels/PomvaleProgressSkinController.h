#pragma once

#include "ECSGame/skins/ProgressSkinController.h"

namespace Pomvale {

// The game's progress skins: a won level gives a random number of percents from the config's range.
class PomvaleProgressSkinController final : public HalvernTools::ECSGame::ProgressSkinController {
public:
    // From percentsPerLevelMin to percentsPerLevelMax, both included.
    [[nodiscard]] int GetPercentsPerLevel() override;
};

}  // namespace Pomvale
