#pragma once

// The screen's margins around its safe area (the notch), in screen pixels. On the device they come
// from the screen's safe area; in the editor from the settings asset. A small table of notched
// devices whose safe area is known to be wrong forces their top margin.

#include <map>
#include <string>

#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

struct ScreenMargins {
    int topMargin = 0;
    int bottomMargin = 0;
    int leftMargin = 0;
    int rightMargin = 0;
};

class ScreenSettings final : public SettingsScriptable<ScreenSettings> {
public:
    ScreenMargins marginsInEditor;   // simulated in the editor

    // Device model name to its top margin in pixels.
    [[nodiscard]] static const std::map<std::string, int>& hardcodedNotchSize();
    [[nodiscard]] static ScreenMargins margins();
    // The top margin in screen pixels.
    [[nodiscard]] static int notchHeight() { return margins().topMargin; }
    // Forces the top margin of a device of the table.
    static void ApplyHardcodedMargins(ScreenMargins& screenMargins);
};

}  // namespace HalvernTools
