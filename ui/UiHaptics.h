#pragma once

// How the toolkit's widgets vibrate. The vibration service lives a layer above the widgets, so it
// hands its "vibrate once" call down here when the services are registered; until then a widget's
// vibration does nothing.

#include <functional>

namespace HalvernTools {

class UiHaptics final {
public:
    static void SetVibrate(std::function<void()> vibrate);
    static void Vibrate();
};

}  // namespace HalvernTools
