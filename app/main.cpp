// The game's executable: parses the command line, starts the engine with the first scene and runs
// the frame loop, in a window or headless.

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"
#include "app/CommandLine.h"
#include "app/RegisterTypes.h"
#include "app/Services.h"
#include "app/StopNotice.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "foundation/BuildMode.h"
#include "foundation/ConfigExportImport.h"
#include "PomvaleWindow.h"
#if POMVALE_HAS_WINDOW
#include "engine/render/GameLoop.h"
#include "engine/render/Window.h"
#include "engine/render/sdl/SdlClipboard.h"
#endif

int main(int argc, char** argv) {
    // A file-size limit set by a shell (ulimit -f) makes a write past it fail as a write, as a full
    // disk does, rather than end the game: the save then fails with its reason and its temporary goes.
    std::signal(SIGXFSZ, SIG_IGN);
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
    // A screenshot is drawn offscreen, so it needs no display; otherwise the window is the game's.
    const bool screenshot = !options.screenshot.empty();

    // Without a data folder nothing can be saved. A run nobody watches fails with the reason; in a
    // window the player is told and may still play.
    const std::string dataDirProblem = Engine::Files::PrepareWritableFolder(runtimeOptions.dataDir);
#if POMVALE_HAS_WINDOW
    const bool watched = !screenshot && !options.headless;
#else
    const bool watched = false;
#endif
    if (!dataDirProblem.empty() && !watched) {
        std::fprintf(stderr, "pomvale: the data folder cannot be used, so nothing could be saved: %s\n",
                     dataDirProblem.c_str());
        return 1;
    }
    // Two games on one data folder would each save over the other's progress: the second one
    // stops. The lock is on the folder itself and ends with the process, however it ends, so a
    // killed game's folder is free.
    if (dataDirProblem.empty()) {
        Engine::FolderLock dataDirLock = Engine::FolderLock::TryLock(runtimeOptions.dataDir);
        if (dataDirLock.outcome() == Engine::FolderLock::Outcome::InUse) {
            Pomvale::SayWhyItStops(stderr,
                                   "another Pomvale is running on the data folder " +
                                       Engine::Files::ShownPath(runtimeOptions.dataDir) + "; close it first",
                                   watched ? Pomvale::DesktopMessageBoxOfThisBuild() : Pomvale::DesktopMessageBox());
            return Pomvale::dataFolderInUseExitCode;
        }
        if (dataDirLock.held()) {
            // Only the game that holds the folder knows that no write into it is under way: the
            // temporary files there of the files the game writes are what earlier games left when
            // they were cut short. The runtime keeps the lock from here on.
            (void)Engine::Files::RemoveLeftOverTemporaries(runtimeOptions.dataDir,
                                                           {HalvernTools::ECSGame::Serialization::fileName,
                                                            HalvernTools::ECSGame::Serialization::previousFileName,
                                                            Engine::Runtime::prefsFileName,
                                                            Engine::Runtime::notificationsFileName,
                                                            HalvernTools::ConfigExportImport::fileName});
            runtimeOptions.dataDirLock = std::move(dataDirLock);
        } else {
            // A folder where locks cannot be had (some network file systems): the game runs as
            // it did before there was a lock.
            std::fprintf(stderr,
                         "pomvale: the data folder cannot be locked, so a second game on it is not stopped: %s\n",
                         dataDirLock.problem().c_str());
        }
    }
#if POMVALE_HAS_WINDOW
    std::unique_ptr<Engine::Window> window;
    if (screenshot || !options.headless) {
        Engine::WindowOptions windowOptions;
        windowOptions.offscreen = screenshot;
        Engine::WindowOpening opening = Engine::Window::TryOpen(windowOptions);
        if (opening.noDisplay) {
            std::fprintf(stderr, "pomvale: %s; --headless runs the game without a window\n",
                         opening.displayProblem.c_str());
            return Pomvale::noDisplayExitCode;
        }
        window = std::move(opening.window);
        if (!window) {
            std::fprintf(stderr, "pomvale: the window cannot open (see the log above)%s\n",
                         screenshot ? "" : "; --headless runs the game without one");
            return 1;
        }
        // Debug lines and gizmos are a developer's view: develop builds only, as the build mode
        // stands at each frame (the developer panel may switch it).
        window->SetDebugShapesShown([] { return HalvernTools::BuildMode::develop(); });
        runtimeOptions.headless = false;
        runtimeOptions.clipboard = std::make_unique<Engine::SdlClipboard>();
    }
#else
    if (screenshot) {
        std::fprintf(stderr,
                     "pomvale: this build has no renderer (POMVALE_WINDOW is off), so --screenshot cannot work\n");
        return 2;
    }
    if (!options.headless) std::printf("pomvale: this build has no window; running headless\n");
#endif
    // Both end before the process does, the connection first, so that what the runtime logs on its
    // way out comes before a headless run's outcome.
    std::optional<Engine::Runtime> runtime(std::in_place, std::move(runtimeOptions));
    std::optional<Pomvale::ServicesConnection> services(std::in_place, *runtime);
#if POMVALE_HAS_WINDOW
    // Before the scene loads, so its canvases and cameras see the window's size from the start.
    if (window) window->Attach(*runtime);
    if (window && !dataDirProblem.empty()) {
        // The runtime has logged the problem; the player sees it too.
        window->ShowMessage("Pomvale",
                            "Your progress cannot be saved: the data folder cannot be used.\n\n" + dataDirProblem);
    }
#endif

    if (runtime->scenes().sceneCountInBuildSettings() > 0 && !runtime->scenes().LoadSceneNow(0)) {
        std::fprintf(stderr, "pomvale: the first scene cannot be loaded (see the log above)\n");
        return 1;
    }
#if POMVALE_HAS_WINDOW
    if (window) {
        Engine::GameLoopOptions loop;
        loop.frames = screenshot && options.frames < 0 ? 3 : options.frames;
        if (screenshot) loop.fixedDelta = options.dt;
        loop.screenshot = options.screenshot;
        const Engine::GameLoopResult ran = Engine::RunGameLoop(*runtime, *window, loop);
        if (screenshot && !ran.screenshotWritten) {
            std::fprintf(stderr, "pomvale: no screenshot was written to %s (see the log above)\n",
                         options.screenshot.c_str());
            return 1;
        }
        // The player of a window was told in the game when a save failed.
        if (!screenshot) return 0;
    } else
#endif
    {
        const int frames = options.frames >= 0 ? options.frames : 300;
        for (int frame = 0; frame < frames && !runtime->quitWasRequested(); ++frame) {
            runtime->StepFrame(options.dt);
        }
        runtime->Quit();
    }
    // Nobody watches a headless run or a screenshot: one whose progress was not kept fails, with
    // the reason last.
    const std::string saveProblem = HalvernTools::ECSGame::Serialization::lastSaveProblem();
    services.reset();
    runtime.reset();
    if (!saveProblem.empty()) {
        std::fprintf(stderr, "pomvale: the game could not be saved: %s\n", saveProblem.c_str());
        return 1;
    }
    return 0;
}
