#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Component.h"
#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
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

template <class F>
void Guarded(const Component* component, const char* hookName, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        const std::string where = component != nullptr && Object::IsAlive(component)
                                      ? component->name() + "." + hookName
                                      : std::string(hookName);
        Log::Exception(std::string(error.what()) + " (in " + where + ")");
    } catch (...) {
        Log::Exception(std::string("unknown exception (in ") + hookName + ")");
    }
}

}  // namespace

Runtime::Runtime(RuntimeOptions options) : isHeadless(options.headless), runtimeSerial(++lastSerial) {
    previousCurrent = currentRuntime;
    currentRuntime = this;
    typeRegistry = options.types != nullptr ? options.types : &TypeRegistry::Current();
    afterFirstSceneLoad = typeRegistry->AfterFirstSceneLoadHooks();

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
    applicationService->assetsPath = options.assetsDir.empty() ? std::filesystem::path(POMVALE_ASSETS_DIR) : options.assetsDir;
    screenService = std::make_unique<ScreenState>();
    clipboardService = options.clipboard ? std::move(options.clipboard) : std::make_unique<HeadlessClipboard>();
    notificationsService = options.notifications ? std::move(options.notifications)
                                                 : std::make_unique<DesktopNotifications>(dataDir / "Notifications.json");
    shareSheetService = options.shareSheet ? std::move(options.shareSheet) : std::make_unique<DesktopShareSheet>(*this);
    urlOpenerService = options.urlOpener ? std::move(options.urlOpener) : std::make_unique<DesktopUrlOpener>(!isHeadless);
    vibrationService = options.vibration ? std::move(options.vibration) : std::make_unique<DesktopVibration>();
    reachabilityService = options.reachability ? std::move(options.reachability) : std::make_unique<DesktopReachability>();
    analyticsService = options.analytics ? std::move(options.analytics)
                                         : std::make_unique<DesktopAnalytics>(dataDir / "Analytics.jsonl");
    inputService = std::make_unique<InputState>();
    schedulerService = std::make_unique<FrameScheduler>();
    FrameScheduler::SetCurrent(schedulerService.get());
    sceneService = std::make_unique<SceneService>(*this);
    resourceService = std::make_unique<ResourceService>(*this);
    physicsService = std::make_unique<PhysicsWorld>();
    tweenService = std::make_unique<TweenRunner>();
}

Runtime::~Runtime() {
    schedulerService->CancelAll();
    physicsService->ForgetContacts();   // no trigger exits while everything goes
    // Everything goes, with its disable and destruction steps; templates last.
    std::vector<Handle<GameObject>> roots;
    for (const auto& object : objects) {
        if (object && object->transform().parent() == nullptr) roots.emplace_back(object.get());
    }
    std::stable_partition(roots.begin(), roots.end(),
                          [](const Handle<GameObject>& root) { return root->scene != assetSceneHandle; });
    for (const Handle<GameObject>& root : roots) {
        if (root) DestroyNow(root.Get());
    }
    resourceService.reset();
    schedulerService->CancelAll();
    prefsService->Save();
    if (FrameScheduler::Current() == schedulerService.get()) FrameScheduler::SetCurrent(nullptr);
    Random::SetGlobal(nullptr);
    WallClock::SetCurrent(nullptr);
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

SystemId Runtime::AddSystem(FramePhase phase, std::function<void()> system, SystemPlace place) {
    PhaseSystems& systems = phase == FramePhase::Early ? earlySystems : lateSystems;
    const SystemId id = ++lastSystemId;
    (place == SystemPlace::BeforeOthers ? systems.first : systems.others).push_back({id, std::move(system)});
    return id;
}

void Runtime::RemoveSystem(SystemId id) noexcept {
    if (id == 0) return;
    // Only marked here: the system may be the one running now.
    for (std::deque<FrameSystem>* list : {&earlySystems.first, &earlySystems.others, &lateSystems.first, &lateSystems.others}) {
        for (FrameSystem& system : *list) {
            if (system.id != id) continue;
            system.id = 0;
            systemsRemoved = true;
            return;
        }
    }
}

void Runtime::RunSystems(PhaseSystems& phase, const char* what) {
    // By index: a system may add others, which a deque takes without moving the running one.
    for (std::deque<FrameSystem>* list : {&phase.first, &phase.others}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            FrameSystem& system = (*list)[i];
            if (system.id != 0) Guarded(nullptr, what, system.run);
        }
    }
}

void Runtime::CompactSystems() {
    if (!systemsRemoved) return;
    systemsRemoved = false;
    for (std::deque<FrameSystem>* list : {&earlySystems.first, &earlySystems.others, &lateSystems.first, &lateSystems.others}) {
        std::erase_if(*list, [](const FrameSystem& system) { return system.id == 0; });
    }
}

void Runtime::AddAfterFirstSceneLoad(std::function<void()> hook) {
    afterFirstSceneLoad.push_back(std::move(hook));
}

// --- Section: the frame ---

FrameStats Runtime::StepFrame(float unscaledDelta) {
    FrameStats stats;
    if (quitDone) return stats;
    const float unscaled = std::isfinite(unscaledDelta) && unscaledDelta > 0.0f ? unscaledDelta : 0.0f;
    TimeState& t = timeState;
    // Waits begun from here on sit this frame out; those begun since the last frame ended do not.
    schedulerService->BeginFrame();
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    // A stall is not replayed: scaled time (and with it the fixed steps) takes in at most the
    // maximum delta of real time, while real time follows the clock.
    t.deltaTime = std::min(unscaled, t.maximumDeltaTime) * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;

    inputService->BeginFrame();
    CompactSystems();
    RunSystems(earlySystems, "early system");
    if (!tweenService->empty()) Guarded(nullptr, "tweens", [&] { tweenService->Advance(t.deltaTime, t.frameCount); });
    RunStarts();
    RunFixedSteps(stats);
    RunStarts();
    RunUpdates(stats);
    Guarded(nullptr, "scheduler", [&] { schedulerService->ResumeUpdateWaits(t.deltaTime, t.unscaledDeltaTime); });
    RunLateUpdates();
    Guarded(nullptr, "scheduler", [&] { schedulerService->ResumeEndOfFrame(); });
    RunDeferredDestroys();
    sceneService->ProcessPendingLoad();
    CompactComponents();
    RunSystems(lateSystems, "late system");
    return stats;
}

void Runtime::RunFixedSteps(FrameStats& stats) {
    TimeState& t = timeState;
    fixedAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    while (t.fixedDeltaTime > 0.0f && fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        ++stats.fixedSteps;
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = components[i];
            if (component == nullptr || !component->started || !component->isActiveAndEnabled()) continue;
            RunHook(*component, "FixedUpdate", &Component::FixedUpdate);
        }
        Guarded(nullptr, "physics", [this, &t] { physicsService->Step(t.fixedDeltaTime); });
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
}

void Runtime::RunStarts() {
    // Only components that have not started are looked at; those that cannot start yet (inactive or
    // disabled) wait in the list.
    if (pendingStarts.empty()) return;
    std::vector<Handle<Component>> waiting = std::move(pendingStarts);
    pendingStarts.clear();
    for (const Handle<Component>& handle : waiting) {
        Component* component = handle.Get();
        if (component == nullptr || component->started) continue;
        if (!component->awoken || !component->isActiveAndEnabled()) {
            pendingStarts.push_back(handle);
            continue;
        }
        component->started = true;
        RunHook(*component, "Start", &Component::Start);
    }
}

void Runtime::RunUpdates(FrameStats& stats) {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->started || !component->isActiveAndEnabled()) continue;
        ++stats.updates;
        RunHook(*component, "Update", &Component::Update);
    }
}

void Runtime::RunLateUpdates() {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->started || !component->isActiveAndEnabled()) continue;
        RunHook(*component, "LateUpdate", &Component::LateUpdate);
    }
}

void Runtime::RunHook(Component& component, const char* hookName, void (Component::*hook)()) {
    Guarded(&component, hookName, [&component, hook] { (component.*hook)(); });
}

void Runtime::SetBackground(bool paused) {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        Guarded(component, "OnApplicationPause", [component, paused] { component->OnApplicationPause(paused); });
    }
    if (paused) prefsService->Save();
}

void Runtime::Quit() {
    if (quitDone) return;
    quitDone = true;
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        RunHook(*component, "OnApplicationQuit", &Component::OnApplicationQuit);
    }
    prefsService->Save();
}

void Runtime::OnSceneLoaded(bool firstScene) {
    if (!firstScene || firstSceneLoaded) return;
    firstSceneLoaded = true;
    auto hooks = std::move(afterFirstSceneLoad);
    afterFirstSceneLoad.clear();
    for (auto& hook : hooks) Guarded(nullptr, "after first scene load", hook);
}

// --- Section: objects ---

GameObject& Runtime::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject& created = *object;
    created.SetName(std::move(name));
    created.scene = activeScene;
    created.runtimeSlot = objects.size();
    objects.push_back(std::move(object));
    auto transform = std::make_unique<Transform>();
    Transform& transformRef = *transform;
    transformRef.owner = &created;
    created.transformComponent = &transformRef;
    created.owned.push_back(std::move(transform));
    RegisterComponent(transformRef);
    transformRef.awoken = true;
    if (parent != nullptr) {
        transformRef.parentTransform = parent;
        parent->childList.push_back(&transformRef);
        created.isActiveInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return created;
}

std::vector<GameObject*> Runtime::AllGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(objects.size());
    for (const auto& object : objects) {
        if (object && object->sceneHandle() != assetSceneHandle) result.push_back(object.get());
    }
    return result;
}

void Runtime::RegisterComponent(Component& component) {
    // Transforms have no frame hooks; leaving them out halves the per-frame walks.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        component.updateSlot = std::numeric_limits<std::size_t>::max();
        component.started = true;
        return;
    }
    component.updateSlot = components.size();
    components.push_back(&component);
    pendingStarts.emplace_back(&component);
}

void Runtime::UnregisterComponent(Component& component) noexcept {
    if (component.updateSlot < components.size() && components[component.updateSlot] == &component) {
        components[component.updateSlot] = nullptr;
        componentsDirty = true;
    }
}

void Runtime::CompactComponents() {
    if (componentsDirty) {
        std::erase(components, nullptr);
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->updateSlot = i;
        componentsDirty = false;
    }
    if (objectsDirty) {
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& object) { return !object; });
        for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->runtimeSlot = i;
        objectsDirty = false;
    }
}

void Runtime::Destroy(Object* object, float delay) {
    if (!Object::IsAlive(object)) return;
    if (auto* transform = dynamic_cast<Transform*>(object)) {
        Log::Error("Runtime: destroying the transform of '%s' is not allowed; destroy its game object",
                   transform->name().c_str());
        return;
    }
    if (delay <= 0.0f || !std::isfinite(delay)) {
        if (object->destroyPending) return;
        object->destroyPending = true;
    }
    pendingDestroys.push_back({Handle<Object>(object), timeState.time + (delay > 0.0f ? delay : 0.0f)});
}

void Runtime::DestroyImmediate(Object* object) {
    if (!Object::IsAlive(object)) return;
    DestroyNow(object);
}

void Runtime::RunDeferredDestroys() {
    // Destruction steps may destroy more; those go in the same pass, but a bounded number of rounds.
    for (int round = 0; round < 16 && !pendingDestroys.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& pending : pendingDestroys) {
            (pending.dueTime <= timeState.time ? due : later).push_back(std::move(pending));
        }
        pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (PendingDestroy& pending : due) {
            if (Object* target = pending.target.Get()) DestroyNow(target);
        }
    }
}

void Runtime::DestroyNow(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            DestroyGameObjectNow(component->gameObject());
        } else {
            DestroyComponentNow(*component);
        }
    } else {
        Log::Error("Runtime: '%s' is not a scene object and cannot be destroyed here", object->name().c_str());
    }
}

void Runtime::DestroyComponentNow(Component& component) {
    const Handle<Component> handle(&component);
    if (component.enableCalled) {
        component.enableCalled = false;
        RunHook(component, "OnDisable", &Component::OnDisable);
    }
    if (!handle) return;
    if (component.awoken) RunHook(component, "OnDestroy", &Component::OnDestroy);
    if (!handle) return;
    component.gameObject().RemoveComponent(component);
}

void Runtime::DestroyGameObjectNow(GameObject& root) {
    // The whole subtree, parent before children.
    std::vector<Handle<GameObject>> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->destroyPending = true;
        subtree.emplace_back(at);
        const auto& children = at->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (const Handle<GameObject>& object : subtree) {
        if (!object) continue;
        for (std::size_t i = 0; i < object->owned.size(); ++i) {
            Component& component = *object->owned[i];
            if (component.enableCalled) {
                component.enableCalled = false;
                RunHook(component, "OnDisable", &Component::OnDisable);
            }
            if (!object) break;
        }
    }
    for (const Handle<GameObject>& object : subtree) {
        if (!object) continue;
        for (std::size_t i = 0; i < object->owned.size(); ++i) {
            Component& component = *object->owned[i];
            if (component.awoken && !component.destroyPending) {
                component.destroyPending = true;
                RunHook(component, "OnDestroy", &Component::OnDestroy);
            }
            if (!object) break;
        }
    }
    if (GameObject* alive = Handle<GameObject>(&root).Get()) alive->transform().DetachFromParent();
    // Delete children first so no object outlives the parent it points to.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* object = it->Get();
        if (object == nullptr) continue;
        for (const auto& component : object->owned) UnregisterComponent(*component);
        object->transform().childList.clear();
        object->transform().parentTransform = nullptr;
        const std::size_t slot = object->runtimeSlot;
        if (slot < objects.size() && objects[slot].get() == object) {
            objects[slot].reset();
            objectsDirty = true;
        }
    }
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    object.transform().root().gameObject().scene = keptSceneHandle;
}

void Runtime::UnloadScene(int handle) {
    std::vector<Handle<GameObject>> roots;
    for (const auto& object : objects) {
        if (object && object->transform().parent() == nullptr && object->scene == handle) roots.emplace_back(object.get());
    }
    for (const Handle<GameObject>& root : roots) {
        if (root) DestroyNow(root.Get());
    }
    pendingDestroys.erase(std::remove_if(pendingDestroys.begin(), pendingDestroys.end(),
                                         [](const PendingDestroy& pending) { return !pending.target; }),
                          pendingDestroys.end());
}

}  // namespace Engine
