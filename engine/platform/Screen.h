#pragma once

// The screen as game code sees it: size in pixels, safe area, orientation, dpi. Headless it is a
// 1080 x 1920 portrait phone; the window keeps it in step with its drawable size.

#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/platform/Resolution.h"

namespace Engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

class ScreenState final {
public:
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // In pixels, origin bottom-left. Empty (zero size) means the whole screen.
    Rect safeArea;
    int refreshRate = 60;
    bool fullScreen = true;
    // The modes the display offers; empty headless (then only the current one is reported).
    std::vector<Resolution> displayResolutions;
    // A resolution asked for while a window is attached: the window applies it before its next
    // frame. Headless a request applies at once.
    std::optional<Resolution> requestedResolution;
    bool windowAttached = false;
};

class Screen final {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    [[nodiscard]] static float dpi();
    [[nodiscard]] static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation value);
    // The whole screen when no safe area was set.
    [[nodiscard]] static Rect safeArea();
    // The screen's size in pixels and its refresh rate.
    [[nodiscard]] static Resolution currentResolution();
    // Every resolution the display offers, largest first; headless only the current one.
    [[nodiscard]] static std::vector<Resolution> resolutions();
    [[nodiscard]] static bool fullScreen();
    // Asks for a new size in pixels (at least 1 x 1). A window sizes its drawable to it and stays a
    // window on the desktop; the refresh rate is the display's.
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    // Test and platform controls.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
};

}  // namespace Engine
