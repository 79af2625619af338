#pragma once

// Engine options and small builders shared by the widget, joystick and screen-layout tests.

#include "engine/reflect/Fwd.h"
#include "foundation/FoundationTypes.h"
#include "support/UiTestTree.h"
#include "ui/UiTypes.h"

namespace WidgetTests {

inline void RegisterTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
}

inline TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterTypes;
    return options;
}

// Screen point of a canvas point on the 1080 x 1920 headless screen with an overlay canvas at scale 1.
inline Engine::Vector2 ScreenOf(Engine::Vector2 canvasPoint) {
    return {540.0f + canvasPoint.x, 960.0f + canvasPoint.y};
}

}  // namespace WidgetTests
