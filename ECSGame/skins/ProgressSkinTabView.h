#pragma once

// The progress-skins tab (backgrounds): its slots show each skin's progress.

#include <string>

#include "ECSGame/skins/SkinsTabView.h"

namespace HalvernTools::ECSGame {

class ProgressSkinTabView : public SkinsTabViewOf<ProgressSkin> {
public:
    [[nodiscard]] std::string TabName() const override { return "Backgrounds"; }
    [[nodiscard]] std::string TabHint() const override { return "Unlock backgrounds by passing levels."; }
};

}  // namespace HalvernTools::ECSGame
