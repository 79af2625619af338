/*
 * Gives static access to the ScreenState of the current PlatformState. Most functions read or
 * write one field directly; SetResolution either changes the size at once or leaves a request for
 * the attached window.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/PlatformState.h"

namespace Engine {
namespace {

ScreenState& State() { return *PlatformState::Current().screen; }

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation value) { State().orientation = value; }

Rect Screen::safeArea() {
    const ScreenState& state = State();
    // The fallback is computed on each call, so it follows later size changes.
    if (state.safeArea.width <= 0.0f || state.safeArea.height <= 0.0f) {
        return Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height));
    }
    return state.safeArea;
}

void Screen::SetSize(int width, int height) {
    ScreenState& state = State();
    // Sizes below 1 become 1, so width and height stay positive here.
    state.width = width > 0 ? width : 1;
    state.height = height > 0 ? height : 1;
}

void Screen::SetSafeArea(Rect area) { State().safeArea = area; }

Resolution Screen::currentResolution() {
    const ScreenState& state = State();
    return {state.width, state.height, state.refreshRate};
}

std::vector<Resolution> Screen::resolutions() {
    const ScreenState& state = State();
    if (state.displayResolutions.empty()) return {currentResolution()};
    return state.displayResolutions;
}

bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    ScreenState& state = State();
    // A refresh rate of 0 or less keeps the current one.
    const Resolution wanted{width > 0 ? width : 1, height > 0 ? height : 1,
                            refreshRate > 0 ? refreshRate : state.refreshRate};
    state.fullScreen = fullScreen;
    if (state.windowAttached) {
        // Width and height keep their old values for now, and a second request replaces one still
        // waiting.
        state.requestedResolution = wanted;
        return;
    }
    SetSize(wanted.width, wanted.height);
    // A square counts as portrait: 1000 x 1000 gives Portrait, 1920 x 1080 LandscapeLeft.
    state.orientation = wanted.height >= wanted.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace Engine
