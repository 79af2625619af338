/*
 * Settles the tutorial switch on its first read; a value given earlier through setEnabled wins
 * over the default.
 */
#include "ECSGame/tutorial/TutorialSettings.h"

#include "foundation/BuildMode.h"

namespace HalvernTools::ECSGame::Tutorial {

bool TutorialSettings::enabled() {
    if (!_enabledInited) {
        _enabled = BuildMode::develop() ? enabledByDefaultInDevelop : true;
        _enabledInited = true;
    }
    return _enabled;
}

}  // namespace HalvernTools::ECSGame::Tutorial
