#pragma once

// The developer panel's settings asset: the corner gesture, the lock and the pages to build.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools::DebugTools {

class DebugPanelItemView;

class DebugPanelSettings final : public SettingsScriptable<DebugPanelSettings> {
public:
    int openPanelPresses = 3;              // corner taps that toggle the panel
    float openPanelPressDuration = 2.0f;   // real seconds the taps must fall within
    bool passwordIfNotDevelop = true;      // ask for the code outside develop builds
    int password = 8352;                   // the unlock code, compared as its decimal text
    bool startsShown = false;
    std::vector<std::string> disabledModules;   // module names whose pages are left out
    std::vector<Engine::Handle<DebugPanelItemView>> itemViews;   // page templates
};

}  // namespace HalvernTools::DebugTools
