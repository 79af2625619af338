#include "engine/runtime/Runtime.h"

#include <random>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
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
#include "PomvaleBuildPaths.h"

namespace Engine {
namespace {

Runtime* currentRuntime = nullptr;
std::uint64_t lastSerial = 0;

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

Runtime::Runtime(RuntimeOptions options)
    : typeRegistry(options.types != nullptr ? options.types : &TypeRegistry::Current()),
      isHeadless(options.headless),
      runtimeSerial(++lastSerial),
      store(timeState, *typeRegistry, runtimeSerial) {
    previousCurrent = currentRuntime;
    currentRuntime = this;
    previousStore = ObjectStore::SetCurrent(&store);
    previousPlatform = PlatformState::SetCurrent(&platformState);
    previousSystems = FrameSystems::SetCurrent(&systems);
    for (auto& hook : typeRegistry->AfterFirstSceneLoadHooks()) store.AddAfterFirstSceneLoad(std::move(hook));

    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        ownedTempDataDir = MakeTempDataDir();
        dataDir = ownedTempDataDir;
    } else {
        // The game runs on without it (nothing can be saved); the app decides what to tell the player.
        if (const std::string problem = Files::PrepareWritableFolder(dataDir); !problem.empty()) {
            Log::Error("Runtime: the data folder cannot be used: %s", problem.c_str());
        }
    }

    clockService = options.clock ? std::move(options.clock) : std::make_unique<SystemClock>();
    WallClock::SetCurrent(clockService.get());
    randomService = options.randomSeed ? std::make_unique<Random>(*options.randomSeed) : std::make_unique<Random>();
    Random::SetGlobal(randomService.get());
    prefsService = std::make_unique<PlayerPrefsStore>(dataDir / "PlayerPrefs.json");
    applicationService = std::make_unique<ApplicationInfo>();
    applicationService->persistentDataPath = dataDir;
    applicationService->assetsPath =
        options.assetsDir.empty() ? std::filesystem::path(POMVALE_ASSETS_DIR) : options.assetsDir;
    screenService = std::make_unique<ScreenState>();
    clipboardService = options.clipboard ? std::move(options.clipboard) : std::make_unique<HeadlessClipboard>();
    notificationsService = options.notifications
                               ? std::move(options.notifications)
                               : std::make_unique<DesktopNotifications>(dataDir / "Notifications.json");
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
    platformState.application = applicationService.get();
    platformState.screen = screenService.get();
    platformState.input = inputService.get();
    platformState.prefs = prefsService.get();
    platformState.clipboard = clipboardService.get();
    schedulerService = std::make_unique<FrameScheduler>();
    FrameScheduler::SetCurrent(schedulerService.get());
    resourceService = std::make_unique<ResourceService>(store, *applicationService);
    previousResources = ResourceService::SetCurrent(resourceService.get());
    sceneService = std::make_unique<SceneService>(store, *applicationService, *resourceService);
    previousScenes = SceneService::SetCurrent(sceneService.get());
    physicsService = std::make_unique<PhysicsWorld>();
    previousPhysics = PhysicsWorld::SetCurrent(physicsService.get());
    tweenService = std::make_unique<TweenRunner>();
    previousTweens = TweenRunner::SetCurrent(tweenService.get());
}

Runtime::~Runtime() {
    schedulerService->CancelAll();
    physicsService->ForgetContacts();   // no trigger exits while everything goes
    store.DestroyAll();
    ResourceService::SetCurrent(previousResources);
    resourceService.reset();
    schedulerService->CancelAll();
    prefsService->Save();
    if (FrameScheduler::Current() == schedulerService.get()) FrameScheduler::SetCurrent(nullptr);
    Random::SetGlobal(nullptr);
    WallClock::SetCurrent(nullptr);
    TweenRunner::SetCurrent(previousTweens);
    PhysicsWorld::SetCurrent(previousPhysics);
    SceneService::SetCurrent(previousScenes);
    FrameSystems::SetCurrent(previousSystems);
    PlatformState::SetCurrent(previousPlatform);
    ObjectStore::SetCurrent(previousStore);
    currentRuntime = previousCurrent;
    if (!ownedTempDataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownedTempDataDir, ignored);
    }
}

Runtime& Runtime::Current() {
    if (currentRuntime == nullptr) throw EngineError("Runtime: no engine runtime is running");
    return *currentRuntime;
}

Runtime* Runtime::CurrentOrNull() noexcept { return currentRuntime; }

void Runtime::SetClock(std::unique_ptr<IClock> newClock) {
    if (!newClock) return;
    clockService = std::move(newClock);
    WallClock::SetCurrent(clockService.get());
}

}  // namespace Engine
