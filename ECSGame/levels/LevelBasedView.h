#pragma once

// The main screen's level caption (a scene singleton).

#include <string>

#include "engine/base/Handle.h"
#include "engine/ui/Label.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::ECSGame {

class LevelBasedView : public ComponentHasInstance<LevelBasedView> {
public:
    Engine::Handle<Engine::Label> levelText;

    // Sets the caption when the view and its label exist; otherwise nothing.
    static void SetLevelText(const std::string& text);
};

}  // namespace HalvernTools::ECSGame
