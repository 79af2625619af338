#pragma once

// An engine fixture for renderer tests: the UI and render types registered, so scenes in JSON
// may hold cameras, canvases, mesh renderers, lights and render settings.

#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace RenderTests {

inline TestSupport::EngineFixtureOptions RenderFixtureOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        Engine::RegisterEngineUiTypes(registry);
        Engine::RegisterEngineRenderTypes(registry);
    };
    return options;
}

}  // namespace RenderTests
