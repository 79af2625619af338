/*
 * Builds a runtime's services one by one and takes them down in a fixed order. The constructor
 * makes most of them current as it goes, so that later steps can already reach them through their
 * slots. Some services take references to others or to the store, so construction order matters.
 * The destructor ends routines, contacts and objects while the slots are still filled, then leaves
 * the rest to the members' own destruction.
 */
#include "engine/runtime/Runtime.h"

#include <random>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gizmos.h"
#include "engine/entities/World.h"
#include "engine/graphics/RenderSettingsValues.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/devices/DesktopAnalytics.h"
#include "engine/platform/devices/DesktopNotifications.h"
#include "engine/platform/devices/DesktopReachability.h"
#include "engine/platform/devices/DesktopShareSheet.h"
#include "engine/platform/devices/DesktopUrlOpener.h"
#include "engine/platform/devices/DesktopVibration.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "engine/tasks/FrameScheduler.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiState.h"
#include "PomvaleBuildPaths.h"

namespace Engine {
namespace {

// Counted up before use: the first runtime gets 1, the second 2. A construction that fails later
// still uses up its number.
std::uint64_t lastSerial = 0;

// create_directories returns true only when it made the folder, so a name already taken is not
// adopted but tried again with another number. An error it reports just costs one attempt; after
// 100 the function throws.
std::filesystem::path MakeTempDataDir() {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("pomvale-data-" + std::to_string(device()));
        std::error_code error;
        if (std::filesystem::create_directories(candidate, error)) return candidate;
    }
    throw EngineError("Runtime: cannot create a temporary data folder");
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list: typeRegistry is
// declared before store, so it is set by the time the store is handed the registry.
Runtime::Runtime(RuntimeOptions options)
    : typeRegistry(options.types != nullptr ? options.types : &TypeRegistry::Current()),
      isHeadless(options.headless),
      runtimeSerial(++lastSerial),
      store(timeState, *typeRegistry) {
    // Whatever throws from here on ends the scopes entered so far, leaving every slot as it was.
    slots.Enter(this);
    slots.Enter(&store);
    slots.Enter(&platformState);
    slots.Enter(&systems);
    for (auto& hook : typeRegistry->AfterFirstSceneLoadHooks()) store.AddAfterFirstSceneLoad(std::move(hook));

    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        // Kept in the member at once, so that the folder is removed even when a later step of this
        // constructor throws. A folder from the options is not kept here and outlives the runtime.
        ownedTempDataDir.path = MakeTempDataDir();
        dataDir = ownedTempDataDir.path;
    } else {
        // The game runs on without it (nothing can be saved); the app decides what to tell the player.
        if (const std::string problem = Files::PrepareWritableFolder(dataDir); !problem.empty()) {
            Log::Error("Runtime: the data folder cannot be used: %s", problem.c_str());
        }
    }

    clockService = options.clock ? std::move(options.clock) : std::make_unique<SystemClock>();
    slots.Enter(clockService.get());
    // The optional is tested, not its number, so a seed of 0 counts too.
    randomService = options.randomSeed ? std::make_unique<Random>(*options.randomSeed) : std::make_unique<Random>();
    slots.Enter(randomService.get());
    dataFolderService = std::make_unique<DataFolder>(dataDir, std::move(options.dataDirLock));
    platformState.dataFolder = dataFolderService.get();
    prefsService = std::make_unique<PlayerPrefsStore>(dataDir / prefsFileName);
    applicationService = std::make_unique<ApplicationInfo>();
    applicationService->persistentDataPath = dataDir;
    applicationService->assetsPath =
        options.assetsDir.empty() ? std::filesystem::path(POMVALE_ASSETS_DIR) : options.assetsDir;
    // A given assetsDir without a generatedAssetsDir leaves generatedAssetsPath untouched, so this
    // build's generated assets are not paired with another asset folder.
    if (!options.generatedAssetsDir.empty()) {
        applicationService->generatedAssetsPath = options.generatedAssetsDir;
    } else if (options.assetsDir.empty()) {
        applicationService->generatedAssetsPath = POMVALE_GENERATED_ASSETS_DIR;
    }
    screenService = std::make_unique<ScreenState>();
    clipboardService = options.clipboard ? std::move(options.clipboard) : std::make_unique<HeadlessClipboard>();
    notificationsService = options.notifications
                               ? std::move(options.notifications)
                               : std::make_unique<DesktopNotifications>(dataDir / notificationsFileName);
    // Needs the clipboard made above: the desktop share sheet is handed a reference to it.
    shareSheetService =
        options.shareSheet ? std::move(options.shareSheet) : std::make_unique<DesktopShareSheet>(*clipboardService);
    urlOpenerService =
        options.urlOpener ? std::move(options.urlOpener) : std::make_unique<DesktopUrlOpener>(!isHeadless);
    vibrationService = options.vibration ? std::move(options.vibration) : std::make_unique<DesktopVibration>();
    reachabilityService =
        options.reachability ? std::move(options.reachability) : std::make_unique<DesktopReachability>();
    analyticsService = options.analytics ? std::move(options.analytics)
                                         : std::make_unique<DesktopAnalytics>(dataDir / "Analytics.jsonl");
    inputService = std::make_unique<InputState>();
    // The platform state has been current since the constructor began, but these pointers can be
    // set only once the services exist. They are borrowed; the unique_ptr members own the
    // services.
    platformState.application = applicationService.get();
    platformState.screen = screenService.get();
    platformState.input = inputService.get();
    platformState.prefs = prefsService.get();
    platformState.clipboard = clipboardService.get();
    schedulerService = std::make_unique<FrameScheduler>();
    slots.Enter(schedulerService.get());
    resourceService = std::make_unique<ResourceService>(store, *applicationService);
    slots.Enter(resourceService.get());
    sceneService = std::make_unique<SceneService>(store, *applicationService, *resourceService);
    slots.Enter(sceneService.get());
    physicsService = std::make_unique<PhysicsWorld>();
    slots.Enter(physicsService.get());
    tweenService = std::make_unique<TweenRunner>();
    slots.Enter(tweenService.get());
    entityWorld = std::make_unique<World>(*typeRegistry);
    slots.Enter(entityWorld.get());
    uiState = std::make_unique<UiState>();
    slots.Enter(uiState.get());
    renderSettings = std::make_unique<RenderSettingsValues>();
    slots.Enter(renderSettings.get());
    gizmoState = std::make_unique<GizmoState>();
    slots.Enter(gizmoState.get());
    debugLines = std::make_unique<DebugLineRecord>();
    slots.Enter(debugLines.get());
    // An object of this runtime touched while a runtime made inside it is current runs its hooks
    // with this one current again, on top, for as long as each hook runs.
    store.SetHomeEntry([this](const std::function<void()>& run) {
        // A local set of scopes, so they end when the hook returns or throws. It is filled from
        // slots on each run and so picks up a clock set since by SetClock.
        Slots again;
        again.EnterAllOf(slots);
        run();
    });
}

Runtime::~Runtime() {
    schedulerService->CancelAll();
    physicsService->ForgetContacts();   // no trigger exits while everything goes
    store.DestroyAll();
    // Done by hand because this service refers to the store, which is declared later and would
    // otherwise be destroyed first. The slot is emptied before the service goes, so that it never
    // points at a destroyed one.
    slots.Leave<ResourceService>();
    resourceService.reset();
    // Once more, for routines begun while objects and resources were going.
    schedulerService->CancelAll();
    // After the objects, so that preferences they set while being destroyed are written too.
    prefsService->Save();
    // The other slots are given back as the members go, before the services (see Slots).
}

// An empty path means the runtime made no folder. With the error_code overload, a file that cannot
// be removed does not throw out of the destructor.
Runtime::OwnedFolder::~OwnedFolder() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

Runtime& Runtime::Current() { return CurrentInstance<Runtime>::Current(); }

Runtime* Runtime::CurrentOrNull() noexcept { return CurrentInstance<Runtime>::CurrentOrNull(); }

void Runtime::SetClock(std::unique_ptr<IClock> newClock) {
    if (!newClock) return;
    // The clock's scope keeps its place among the scopes of runtimes made inside this one.
    slots.Enter(newClock.get());
    // The old clock is destroyed here, after the slot has moved on to the new one. References
    // taken from clock() earlier end with it.
    clockService = std::move(newClock);
}

}  // namespace Engine
