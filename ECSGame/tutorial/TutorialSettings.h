#pragma once

// The tutorial switch. On its first read it takes enabledByDefaultInDevelop in develop builds and
// true in the others; it lives in memory only.

#include "foundation/SettingsScriptable.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialSettings final : public SettingsScriptable<TutorialSettings> {
public:
    [[nodiscard]] bool enabled();
    void setEnabled(bool value) {
        _enabled = value;
        _enabledInited = true;
    }

    bool enabledByDefaultInDevelop = true;
    bool _enabled = false;
    bool _enabledInited = false;
};

}  // namespace HalvernTools::ECSGame::Tutorial
