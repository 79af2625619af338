#pragma once

// The engine fixture as the game runs it: the program's own type list, the project's assets and
// what this build generated for them, so scenes load from the build list the game ships with.

#include "app/RegisterTypes.h"
#include "support/EngineFixture.h"
#include "PomvaleBuildPaths.h"

namespace AppTests {

inline TestSupport::EngineFixtureOptions GameSceneOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { Pomvale::RegisterProgramTypes(registry); };
    options.assetsDir = POMVALE_ASSETS_DIR;
    options.generatedAssetsDir = POMVALE_GENERATED_ASSETS_DIR;
    return options;
}

}  // namespace AppTests
