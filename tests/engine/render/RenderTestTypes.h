#pragma once

// An engine fixture for renderer tests: the render types registered after the engine's, so scenes
// in JSON may hold render settings besides cameras, canvases, mesh renderers and lights.

#include "engine/render/RenderTypes.h"
#include "support/EngineFixture.h"

namespace RenderTests {

inline TestSupport::EngineFixtureOptions RenderFixtureOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = Engine::RegisterEngineRenderTypes;
    return options;
}

}  // namespace RenderTests
