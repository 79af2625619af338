#pragma once

// The screen as game code sees it: size in pixels, safe area, orientation, dpi. Headless it is a
// 1080 x 1920 portrait phone; the window keeps it in step with its drawable size.

#include "engine/math/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class ScreenState final {
public:
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // In pixels, origin bottom-left. Empty (zero size) means the whole screen.
    Rect safeArea;
    int refreshRate = 60;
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
    // Test and platform controls.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
};

}  // namespace Engine
