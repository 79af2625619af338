#pragma once

#include "ui/NativeWindow.h"

namespace HalvernTools {

// The emulated rate-app dialog: opening it is all; nothing is awaited.
class RateAppNativeWindow : public NativeWindow {
public:
    // Opens the packaged "RateAppNativeWindow"; throws ToolkitError when it is missing.
    static void Show();
};

}  // namespace HalvernTools
