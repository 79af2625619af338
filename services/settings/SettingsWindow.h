#pragma once

// The toolkit's settings window: on/off rows for vibration, the frame rate, sound, music and
// audio. It is made from the settings module's template on first use and reused afterwards.

#include "ui/Window.h"

namespace HalvernTools {

class SettingsModuleSettings;

class SettingsWindow : public Window {
public:
    [[nodiscard]] static SettingsModuleSettings& settings();

    // The registry's settings window (a copy of the module's template the first time), shown.
    // nullptr, with an error in the log, when there is neither a window nor a template; throws
    // ToolkitError when the scene has no window registry.
    static SettingsWindow* Show();
};

}  // namespace HalvernTools
