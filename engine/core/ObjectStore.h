#pragma once

// The game objects and components of one runtime. The runtime owns it, makes it current with
// itself and runs its passes each frame. A game object belongs to the store that made it (the
// current one, or its parent's), and so do its components: they register with that store, and a
// store asked to destroy an object of another store hands it over to that one.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/core/Time.h"
#include "engine/reflect/Fwd.h"

namespace Engine {

// Scene handles: loaded scenes count up from 1; these two are special.
constexpr int keptSceneHandle = -1;    // objects kept across scene loads
constexpr int assetSceneHandle = -2;   // templates and other loaded assets: never active, never found

// The frame steps the runtime runs on every started component.
enum class ComponentStep { FixedUpdate, Update, LateUpdate };

class ObjectStore final : public CurrentInstance<ObjectStore> {
public:
    // Delayed destroys are due on the given scaled time; objects are made from types.
    ObjectStore(TimeState& time, TypeRegistry& types) noexcept : timeState(time), typeRegistry(types) {}
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    [[nodiscard]] TimeState& time() noexcept { return timeState; }
    [[nodiscard]] TypeRegistry& types() noexcept { return typeRegistry; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or after delay seconds of scaled time).
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject& object);
    [[nodiscard]] std::vector<GameObject*> AllGameObjects() const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    void AddAfterFirstSceneLoad(std::function<void()> hook);
    // Whether the component's object belongs to the current store. The lists that a kind of
    // component keeps of its enabled ones hold those of every runtime, and a runtime reads its own.
    [[nodiscard]] static bool IsCurrentHomeOf(const Component& component) noexcept;
    // Whether two components' objects belong to the same store, whichever store is current.
    [[nodiscard]] static bool ShareHome(const Component& a, const Component& b) noexcept;

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component) noexcept;
    // Runs call with the runtime that owns this store current: as things are while it is, else
    // through the home entry (SetHomeEntry), which makes it current again for as long as call runs.
    // What the work of an object reaches through the current runtime is then its own runtime's.
    template <class F>
    void RunAtHome(F&& call);
    // The same at the home of the component's object.
    template <class F>
    static void RunAtHomeOf(const Component& component, F&& call);
    // Runs the hook, guarded, at home (RunAtHome); RunHookOf runs through call a hook that takes
    // arguments, at the home of the component's object.
    void RunHook(Component& component, const char* hookName, void (Component::*hook)());
    template <class F>
    static void RunHookOf(Component& component, const char* hookName, F&& call);
    // How to run a function with the runtime that owns this store current: set by that runtime.
    void SetHomeEntry(std::function<void(const std::function<void()>&)> entry) { homeEntry = std::move(entry); }
    void OnSceneLoaded(bool firstScene);
    [[nodiscard]] int activeSceneHandle() const noexcept { return activeScene; }
    void SetActiveSceneHandle(int handle) noexcept { activeScene = handle; }
    void UnloadScene(int handle);

    // --- The frame's passes over the components ---
    // Start steps of the components that can start now.
    void RunStarts();
    // The step on every started, active and enabled component; returns how many ran.
    int RunStep(ComponentStep step);
    // The background step (or the quit step) on every active and enabled component.
    void RunApplicationPause(bool paused);
    void RunApplicationQuit();
    void RunDeferredDestroys();
    // Drops the slots of components and objects that went during the frame.
    void Compact();
    // Every object goes, with its disable and destruction steps; templates last. Objects that
    // those steps make go too, with their own steps.
    void DestroyAll();

private:
    struct PendingDestroy {
        Handle<Object> target;
        double dueTime;   // scaled time
    };

    // Another store's runtime is current (an object of an outer runtime touched while an inner one
    // is): rare, and kept out of the way of the frame's steps, which ask for every component.
    [[nodiscard]] bool IsAwayFromHome() const noexcept { return homeEntry && CurrentOrNull() != this; }
    // The hook, guarded, with this store's runtime current.
    void RunHookAtHome(Component& component, const char* hookName, void (Component::*hook)());
    // The store of a game object or a component; this one for any other object.
    [[nodiscard]] ObjectStore& HomeOf(Object& object) noexcept;
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    // Lists top and what stands below it that the destroy `walk` has not listed yet, parents first.
    static void ListGoing(GameObject& top, std::uint64_t walk, std::vector<Handle<GameObject>>& going);
    // The disable steps, then the destruction steps, that the listed objects' components have not
    // had yet; true when any ran.
    bool RunGoingSteps(const std::vector<Handle<GameObject>>& going);
    // Destroys the roots that match, round after round while the steps make more.
    template <class Match>
    void DestroyRootsWhere(const char* what, Match&& match);

    TimeState& timeState;
    TypeRegistry& typeRegistry;
    std::vector<std::unique_ptr<GameObject>> objects;   // creation order; null slots compacted at frame end
    std::vector<Component*> components;  // creation order, transforms left out; null slots compacted at frame end
    std::vector<Handle<Component>> pendingStarts;  // components whose start step has not run
    bool componentsDirty = false;
    bool objectsDirty = false;
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<std::function<void()>> afterFirstSceneLoad;
    bool firstSceneLoaded = false;
    int activeScene = 0;
    std::uint64_t lastDestroyWalk = 0;   // numbers the immediate destroys of game objects
    std::function<void(const std::function<void()>&)> homeEntry;
};

}  // namespace Engine

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"

namespace Engine {

template <class F>
void ObjectStore::RunAtHome(F&& call) {
    if (IsAwayFromHome()) [[unlikely]] {
        homeEntry([&call] { call(); });
        return;
    }
    call();
}

template <class F>
void ObjectStore::RunAtHomeOf(const Component& component, F&& call) {
    if (component.owner != nullptr) {
        component.owner->store->RunAtHome(call);
    } else {
        call();
    }
}

template <class F>
void ObjectStore::RunHookOf(Component& component, const char* hookName, F&& call) {
    RunAtHomeOf(component, [&component, hookName, &call] { Guarded(&component, hookName, call); });
}

template <class T>
std::vector<T*> ObjectStore::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    for (const auto& object : objects) {
        if (object == nullptr || (!includeInactive && !object->activeInHierarchy())) continue;
        if (object->sceneHandle() == assetSceneHandle) continue;
        for (const auto& component : object->components()) {
            if (!includeInactive && !component->isActiveAndEnabled()) continue;
            if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
        }
    }
    return result;
}

}  // namespace Engine
