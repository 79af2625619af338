#pragma once

// The engine: owns every game object, the services and the frame loop. A runtime is current from
// its construction to its end, and the one that was current before it is current again then
// (runtimes nest); the static facades (Time, Application, PlayerPrefs ...) read the current one.
// Each service is current in its own slot (engine/base/Current.h); Slots lists them all, and the
// runtime fills every one through one scope each, which also empties it again when the runtime's
// construction fails. An object belongs to the runtime that made it (see Destroy).
// Main thread only.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Handle.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Fwd.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Time.h"
#include "engine/entities/Fwd.h"
#include "engine/graphics/Fwd.h"
#include "engine/physics/Fwd.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Fwd.h"
#include "engine/platform/PlatformState.h"
#include "engine/platform/devices/DevicePlugins.h"
#include "engine/reflect/Fwd.h"
#include "engine/scene/Fwd.h"
#include "engine/tasks/Fwd.h"
#include "engine/time/Fwd.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Fwd.h"
#include "engine/ui/Fwd.h"

namespace Engine {

struct RuntimeOptions {
    std::filesystem::path dataDir;      // persistent data folder; empty: a fresh temporary folder
    // The lock the app holds on dataDir, which the runtime keeps for as long as it lives (see
    // DataFolder); none: the folder is not locked.
    std::optional<FolderLock> dataDirLock;
    std::filesystem::path assetsDir;    // the packaged assets; empty: the project's assets/
    // What the build generated for the assets (the BuildInfo asset), looked up before assetsDir; empty: none, or,
    // when assetsDir is empty too, the generated assets of this build's folder.
    std::filesystem::path generatedAssetsDir;
    bool headless = true;
    std::optional<std::uint64_t> randomSeed;   // none: unseeded, as in the game
    std::unique_ptr<IClock> clock;             // none: the system clock
    std::unique_ptr<IClipboard> clipboard;     // none: an in-memory clipboard
    // Device plugins; none: the desktop's (see engine/platform/devices), tests pass scripted ones.
    std::unique_ptr<INotifications> notifications;
    std::unique_ptr<IShareSheet> shareSheet;
    std::unique_ptr<IUrlOpener> urlOpener;
    std::unique_ptr<IVibration> vibration;
    std::unique_ptr<IReachability> reachability;
    std::unique_ptr<IAnalytics> analytics;
    TypeRegistry* types = nullptr;             // none: TypeRegistry::Current()
};

struct FrameStats {
    int fixedSteps = 0;
    int updates = 0;
};

class Runtime final {
public:
    // Every slot a runtime fills, in the order it fills them: the one list that the runtime and
    // the checks over every slot both walk. Besides the services: the state that the facades of
    // the entity world, the UI, the render settings, gizmos and debug lines keep for a runtime.
    using Slots = CurrentScopes<Runtime, ObjectStore, PlatformState, FrameSystems, IClock, Random, FrameScheduler,
                                ResourceService, SceneService, PhysicsWorld, TweenRunner, World, UiState,
                                RenderSettingsValues, GizmoState, DebugLineRecord>;

    // The files the runtime keeps in the data folder: the player preferences and the scheduled
    // notifications.
    static constexpr const char* prefsFileName = "PlayerPrefs.json";
    static constexpr const char* notificationsFileName = "Notifications.json";

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; throws EngineError when there is none.
    [[nodiscard]] static Runtime& Current();
    [[nodiscard]] static Runtime* CurrentOrNull() noexcept;

    // --- Services ---
    [[nodiscard]] TimeState& time() noexcept { return timeState; }
    [[nodiscard]] IClock& clock() noexcept { return *clockService; }
    [[nodiscard]] Random& random() noexcept { return *randomService; }
    [[nodiscard]] PlayerPrefsStore& prefs() noexcept { return *prefsService; }
    [[nodiscard]] ApplicationInfo& application() noexcept { return *applicationService; }
    [[nodiscard]] ScreenState& screen() noexcept { return *screenService; }
    [[nodiscard]] IClipboard& clipboard() noexcept { return *clipboardService; }
    [[nodiscard]] INotifications& notifications() noexcept { return *notificationsService; }
    [[nodiscard]] IShareSheet& shareSheet() noexcept { return *shareSheetService; }
    [[nodiscard]] IUrlOpener& urlOpener() noexcept { return *urlOpenerService; }
    [[nodiscard]] IVibration& vibration() noexcept { return *vibrationService; }
    [[nodiscard]] IReachability& reachability() noexcept { return *reachabilityService; }
    [[nodiscard]] IAnalytics& analytics() noexcept { return *analyticsService; }
    [[nodiscard]] InputState& input() noexcept { return *inputService; }
    [[nodiscard]] FrameScheduler& scheduler() noexcept { return *schedulerService; }
    [[nodiscard]] SceneService& scenes() noexcept { return *sceneService; }
    [[nodiscard]] ResourceService& resources() noexcept { return *resourceService; }
    [[nodiscard]] PhysicsWorld& physics() noexcept { return *physicsService; }
    [[nodiscard]] TweenRunner& tweens() noexcept { return *tweenService; }
    [[nodiscard]] TypeRegistry& types() noexcept { return *typeRegistry; }
    [[nodiscard]] bool headless() const noexcept { return isHeadless; }
    // Unique for every runtime made in this process: state kept "for the run" keys on it.
    [[nodiscard]] std::uint64_t serial() const noexcept { return runtimeSerial; }
    // Replaces the clock (tests, and the window's platform layer); current wherever this runtime's
    // is, also when it is current again after a runtime made inside it.
    void SetClock(std::unique_ptr<IClock> newClock);

    // --- The loop ---
    // Runs one frame whose real duration was unscaledDelta seconds (scaled time takes in at most
    // Time::maximumDeltaTime of it), in this order:
    //   1. input: the platform's events become the frame's pointers, keys and text;
    //   2. early systems (the UI event system), before any frame step; then tweens advance;
    //   3. fixed steps: scaled time accumulated in steps of fixedDeltaTime; each runs every fixed
    //      step, then the physics step (bodies, then trigger contacts);
    //   4. start steps of components that have not started, then every frame step (Update);
    //   5. routines waiting on the next frame, on seconds or on conditions resume;
    //   6. the after-all-updates step (LateUpdate), then end-of-frame waits resume;
    //   7. deferred destroys happen, a requested scene load happens, then late systems (rendering).
    // A system placed before the others of its phase runs first in it: an early one before every
    // hook of the frame's components, a late one after all of them (frame timers rely on both).
    // The frame runs with this runtime current, also when it is stepped while a runtime made
    // inside it is current (which is current again afterwards); so do the two steps below.
    FrameStats StepFrame(float unscaledDelta);
    // The app loses (true) or regains (false) the foreground: every component's background step.
    void SetBackground(bool paused);
    // The quit step on every component, once; then the app may end.
    void Quit();
    [[nodiscard]] bool hasQuit() const noexcept { return quitDone; }
    // Asked by game code (Application.Quit); the app's loop ends after this frame.
    void RequestQuit() noexcept { platformState.quitRequested = true; }
    [[nodiscard]] bool quitWasRequested() const noexcept { return platformState.quitRequested; }
    // A function run every frame in the early phase (before any frame step) or the late phase (after
    // deferred destroys). Systems run in the order added, those placed before others first. One
    // added while its phase runs joins that phase's run when it goes after the others.
    SystemId AddSystem(FramePhase phase, std::function<void()> system, SystemPlace place = SystemPlace::AfterOthers) {
        return systems.Add(phase, std::move(system), place);
    }
    // The system runs no more, from this moment on (also when it removes itself while it runs).
    // Unknown or removed ids are ignored.
    void RemoveSystem(SystemId id) noexcept { systems.Remove(id); }

    // --- Objects (kept by the runtime's object store) ---
    [[nodiscard]] ObjectStore& objects() noexcept { return store; }
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
        return store.CreateGameObject(std::move(name), parent);
    }
    // Deferred to the end of the frame (or after delay seconds of scaled time); a game object goes
    // with its children and components. Destroying twice is harmless. A scene object goes in the
    // runtime that made it, whichever runtime is asked (DestroyImmediate too).
    void Destroy(Object* object, float delay = 0.0f) { store.Destroy(object, delay); }
    // At once: disable and destruction steps, then the object is gone.
    void DestroyImmediate(Object* object) { store.DestroyImmediate(object); }
    // Keeps the object's hierarchy root across scene loads.
    void DontDestroyOnLoad(GameObject& object) { store.DontDestroyOnLoad(object); }
    // Every game object, in creation order (roots and children alike).
    [[nodiscard]] std::vector<GameObject*> AllGameObjects() const { return store.AllGameObjects(); }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return store.FindObjectsOfType<T>(includeInactive);
    }
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Functions run once, right after the first scene has finished loading (its creation and enable
    // steps done), before any start step.
    void AddAfterFirstSceneLoad(std::function<void()> hook) { store.AddAfterFirstSceneLoad(std::move(hook)); }

    // --- Used by GameObject, Component and the scene loader ---
    void RegisterComponent(Component& component) { store.RegisterComponent(component); }
    void UnregisterComponent(Component& component) noexcept { store.UnregisterComponent(component); }
    void RunHook(Component& component, const char* hookName, void (Component::*hook)()) {
        store.RunHook(component, hookName, hook);
    }
    void OnSceneLoaded(bool firstScene) { store.OnSceneLoaded(firstScene); }
    [[nodiscard]] int activeSceneHandle() const noexcept { return store.activeSceneHandle(); }
    void SetActiveSceneHandle(int handle) noexcept { store.SetActiveSceneHandle(handle); }
    // Destroys at once every object of the given scene that is not kept across loads.
    void UnloadScene(int handle) { store.UnloadScene(handle); }

private:
    // A folder the runtime made for itself: removed with everything in it once every service is
    // gone, also when the runtime's construction fails.
    struct OwnedFolder {
        std::filesystem::path path;
        OwnedFolder() = default;
        ~OwnedFolder();
        OwnedFolder(const OwnedFolder&) = delete;
        OwnedFolder& operator=(const OwnedFolder&) = delete;
    };

    // StepFrame's work, with this runtime current.
    FrameStats RunFrame(float unscaledDelta);
    void RunFixedSteps(FrameStats& stats);

    TimeState timeState;
    double fixedAccumulator = 0.0;
    OwnedFolder ownedTempDataDir;   // before the services, so that it goes after them
    std::unique_ptr<DataFolder> dataFolderService;   // with its lock, after every service that writes there
    std::unique_ptr<IClock> clockService;
    std::unique_ptr<Random> randomService;
    std::unique_ptr<PlayerPrefsStore> prefsService;
    std::unique_ptr<ApplicationInfo> applicationService;
    std::unique_ptr<ScreenState> screenService;
    std::unique_ptr<IClipboard> clipboardService;
    std::unique_ptr<INotifications> notificationsService;
    std::unique_ptr<IShareSheet> shareSheetService;
    std::unique_ptr<IUrlOpener> urlOpenerService;
    std::unique_ptr<IVibration> vibrationService;
    std::unique_ptr<IReachability> reachabilityService;
    std::unique_ptr<IAnalytics> analyticsService;
    std::unique_ptr<InputState> inputService;
    std::unique_ptr<FrameScheduler> schedulerService;
    std::unique_ptr<SceneService> sceneService;
    std::unique_ptr<ResourceService> resourceService;
    std::unique_ptr<PhysicsWorld> physicsService;
    std::unique_ptr<TweenRunner> tweenService;
    std::unique_ptr<World> entityWorld;   // the world of World::Active()
    std::unique_ptr<UiState> uiState;
    std::unique_ptr<RenderSettingsValues> renderSettings;
    std::unique_ptr<GizmoState> gizmoState;
    std::unique_ptr<DebugLineRecord> debugLines;
    TypeRegistry* typeRegistry = nullptr;
    bool isHeadless = true;
    std::uint64_t runtimeSerial = 0;

    ObjectStore store;
    FrameSystems systems;
    bool quitDone = false;
    PlatformState platformState;   // the platform states above, for the static facades
    // Last, so that the slots are given back before any service goes.
    Slots slots;
};

}  // namespace Engine
