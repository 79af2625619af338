#pragma once

// The engine fixture as the game runs it: the program's own type list and the project's assets,
// so scenes load from the build list the game ships with.

#include "app/RegisterTypes.h"
#include "support/EngineFixture.h"
#include "PomvaleBuildPaths.h"

namespace AppTests {

inline TestSupport::EngineFixtureOptions GameSceneOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { Pomvale::RegisterProgramTypes(registry); };
    options.assetsDir = POMVALE_ASSETS_DIR;
    return options;
}

}  // namespace AppTests
