// The game's executable: parses the command line, starts the engine with the first scene and runs
// the frame loop, in a window or headless.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RegisterTypes.h"
#include "app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneService.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Pomvale::ParseResult parsed = Pomvale::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "pomvale: %s\n%s\n", parsed.error.c_str(), Pomvale::UsageText());
        return 2;
    }
    const Pomvale::CommandLine& options = *parsed.options;
    if (options.help) {
        std::printf("%s\n", Pomvale::UsageText());
        return 0;
    }

    Engine::TypeRegistry registry;
    Pomvale::RegisterAllTypes(registry);
    Engine::TypeRegistry::ScopedCurrent scoped(registry);

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir.empty() ? Pomvale::DefaultDataDir() : options.dataDir;
    runtimeOptions.headless = true;
    runtimeOptions.types = &registry;
    Engine::Runtime runtime(std::move(runtimeOptions));
    Pomvale::SetupServices(runtime);

    if (runtime.scenes().sceneCountInBuildSettings() > 0 && !runtime.scenes().LoadSceneNow(0)) {
        std::fprintf(stderr, "pomvale: the first scene cannot be loaded (see the log above)\n");
        return 1;
    }
    const int frames = options.frames >= 0 ? options.frames : 300;
    for (int frame = 0; frame < frames && !runtime.quitWasRequested(); ++frame) {
        runtime.StepFrame(options.dt);
    }
    runtime.Quit();
    return 0;
}
