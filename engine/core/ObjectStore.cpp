/*
 * Keeps the game objects and walks their components: registration gives each a slot in a list
 * (transforms excepted), the frame passes call hooks slot by slot, and destroys empty the slots.
 * An emptied slot stays as null, so indexes hold while hooks run, until Compact closes the gaps.
 * Destroy queues a target with a due time for RunDeferredDestroys; that pass, DestroyImmediate and
 * the scene teardown all end in DestroyNow. Hooks may create, move or free objects, so the destroy
 * code keeps handles and looks them up again after a hook. A target that belongs to another store
 * is passed on to that store.
 */
#include "engine/core/ObjectStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Rounds of destroys whose steps make more to destroy, as a deferred destroy takes them.
constexpr int maxDestroyRounds = 16;

}  // namespace

void ObjectStore::AddAfterFirstSceneLoad(std::function<void()> hook) { afterFirstSceneLoad.push_back(std::move(hook)); }

void ObjectStore::OnSceneLoaded(bool firstScene) {
    if (!firstScene || firstSceneLoaded) return;
    firstSceneLoaded = true;
    // The hooks are moved out before they run, so one that adds another hook does not grow the
    // list being walked.
    auto hooks = std::move(afterFirstSceneLoad);
    afterFirstSceneLoad.clear();
    for (auto& hook : hooks) Guarded(nullptr, "after first scene load", hook);
}

// --- Section: the frame's passes ---

void ObjectStore::RunStarts() {
    // Only components that have not started are looked at; those that cannot start yet (inactive or
    // disabled) wait in the list.
    if (pendingStarts.empty()) return;
    // The list is taken whole, so components registered by a Start hook land in the emptied member
    // and wait for the next call. With A ready and B disabled, A starts and B goes back into the
    // list.
    std::vector<Handle<Component>> waiting = std::move(pendingStarts);
    pendingStarts.clear();
    for (const Handle<Component>& handle : waiting) {
        // A component destroyed while it waited is still listed here; its handle gives null and
        // the entry is dropped.
        Component* component = handle.Get();
        if (component == nullptr || component->started) continue;
        if (!component->awoken || !component->isActiveAndEnabled()) {
            pendingStarts.push_back(handle);
            continue;
        }
        // Set before the hook, because Start may free the component and nothing may touch it
        // afterwards.
        component->started = true;
        RunHook(*component, "Start", &Component::Start);
    }
}

// Runs one step on the started, active components in slot order and returns how many were called.
// The walk goes by index because a hook that adds a component may reallocate the list, and the
// null test covers components unregistered earlier in the same pass.
int ObjectStore::RunStep(ComponentStep step) {
    const char* hookName = step == ComponentStep::FixedUpdate ? "FixedUpdate"
                           : step == ComponentStep::Update    ? "Update"
                                                              : "LateUpdate";
    void (Component::*hook)() = step == ComponentStep::FixedUpdate ? &Component::FixedUpdate
                                : step == ComponentStep::Update    ? &Component::Update
                                                                   : &Component::LateUpdate;
    // Components added during the pass wait for the next one.
    int ran = 0;
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->started || !component->isActiveAndEnabled()) continue;
        ++ran;
        RunHook(*component, hookName, hook);
    }
    return ran;
}

// Unlike RunStep, this does not ask for started, so an enabled component still waiting for its
// Start is told of the pause too.
void ObjectStore::RunApplicationPause(bool paused) {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        RunHookOf(*component, "OnApplicationPause", [component, paused] { component->OnApplicationPause(paused); });
    }
}

void ObjectStore::RunApplicationQuit() {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        RunHook(*component, "OnApplicationQuit", &Component::OnApplicationQuit);
    }
}

void ObjectStore::RunHook(Component& component, const char* hookName, void (Component::*hook)()) {
    // The frame's steps come here for every component: the way home is kept out of line.
    if (IsAwayFromHome()) [[unlikely]] {
        RunHookAtHome(component, hookName, hook);
        return;
    }
    Guarded(&component, hookName, [&component, hook] { (component.*hook)(); });
}

// Makes the same guarded call as RunHook, but wrapped in RunAtHome.
void ObjectStore::RunHookAtHome(Component& component, const char* hookName, void (Component::*hook)()) {
    RunAtHome(
        [&component, hookName, hook] { Guarded(&component, hookName, [&component, hook] { (component.*hook)(); }); });
}

// --- Section: objects and components ---

GameObject& ObjectStore::CreateGameObject(std::string name, Transform* parent) {
    // A child must live in the same store as its parent, so the call is handed to the parent's
    // store, which then also supplies the active scene and the slot.
    if (parent != nullptr && parent->gameObject().store != this) {
        return parent->gameObject().store->CreateGameObject(std::move(name), parent);
    }
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject& created = *object;
    created.SetName(std::move(name));
    created.store = this;
    created.scene = activeScene;
    // Taken before the push, so it is the index the object is about to get; DestroyGameObjectNow
    // finds the owning pointer through it.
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
        // Both directions of the link are set together: the destroy walk goes down through
        // childList and finds its way out through parentTransform.
        transformRef.parentTransform = parent;
        parent->childList.push_back(&transformRef);
        created.isActiveInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return created;
}

// Empty slots of destroyed objects and objects of the asset scene are left out; inactive objects
// and those waiting for their destroy are included.
std::vector<GameObject*> ObjectStore::AllGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(objects.size());
    for (const auto& object : objects) {
        if (object && object->sceneHandle() != assetSceneHandle) result.push_back(object.get());
    }
    return result;
}

void ObjectStore::RegisterComponent(Component& component) {
    // Transforms have no frame hooks; leaving them out halves the per-frame walks.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        // This value is beyond any real index, so the range test in UnregisterComponent turns a
        // transform away without a special case.
        component.updateSlot = std::numeric_limits<std::size_t>::max();
        component.started = true;
        return;
    }
    component.updateSlot = components.size();
    components.push_back(&component);
    pendingStarts.emplace_back(&component);
}

// The slot is emptied rather than erased, because a pass may be walking the list. The identity
// test makes a second call harmless, and it also protects another component that has since moved
// into a stale slot.
void ObjectStore::UnregisterComponent(Component& component) noexcept {
    if (component.updateSlot < components.size() && components[component.updateSlot] == &component) {
        components[component.updateSlot] = nullptr;
        componentsDirty = true;
    }
}

// Call this only between passes: RunStep and the application passes fix their count up front, and
// a list that shrinks under them would be read past its end. The stored slots are renumbered with
// the lists, so [A, null, C] becomes [A, C] and C's updateSlot goes from 2 to 1.
void ObjectStore::Compact() {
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

void ObjectStore::DontDestroyOnLoad(GameObject& object) {
    // Only the root is marked, because UnloadScene matches roots alone and takes or leaves whole
    // trees. Passing a child therefore keeps everything under its root.
    object.transform().root().gameObject().scene = keptSceneHandle;
}

bool ObjectStore::IsCurrentHomeOf(const Component& component) noexcept {
    return component.owner != nullptr && component.owner->store == CurrentOrNull();
}

// Two components without an owner do not share a home, although neither has one.
bool ObjectStore::ShareHome(const Component& a, const Component& b) noexcept {
    return a.owner != nullptr && b.owner != nullptr && a.owner->store == b.owner->store;
}

// --- Section: destroys ---

ObjectStore& ObjectStore::HomeOf(Object& object) noexcept {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) return *gameObject->store;
    if (auto* component = dynamic_cast<Component*>(&object); component != nullptr && component->owner != nullptr) {
        return *component->owner->store;
    }
    return *this;
}

void ObjectStore::Destroy(Object* object, float delay) {
    if (!Object::IsAlive(object)) return;
    // The owning store must do the queueing, since the due time is measured on its clock and its
    // own pass takes the entry.
    if (ObjectStore& home = HomeOf(*object); &home != this) {
        home.Destroy(object, delay);
        return;
    }
    if (auto* transform = dynamic_cast<Transform*>(object)) {
        Log::Error("Runtime: destroying the transform of '%s' is not allowed; destroy its game object",
                   transform->name().c_str());
        return;
    }
    // A destroy without delay marks the object at once, and a repeat is ignored. One with a
    // positive, finite delay leaves the mark off, so an earlier destroy can still overtake it; the
    // later entry then finds an empty handle. At time 5 a delay of 2 falls due at 7.
    if (delay <= 0.0f || !std::isfinite(delay)) {
        if (object->destroyPending) return;
        object->destroyPending = true;
    }
    pendingDestroys.push_back({Handle<Object>(object), timeState.time + (delay > 0.0f ? delay : 0.0f)});
}

// Works on an object that is already queued as well; the queued entry resolves to null when its
// turn comes.
void ObjectStore::DestroyImmediate(Object* object) {
    if (!Object::IsAlive(object)) return;
    HomeOf(*object).DestroyNow(object);
}

void ObjectStore::RunDeferredDestroys() {
    // Destruction steps may destroy more; those go in the same pass, but a bounded number of rounds.
    for (int round = 0; round < maxDestroyRounds && !pendingDestroys.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& pending : pendingDestroys) {
            (pending.dueTime <= timeState.time ? due : later).push_back(std::move(pending));
        }
        // Must come before the destroys below, whose hooks append to pendingDestroys; assigned
        // afterwards, it would wipe out those new entries. A destroy without delay made by a hook
        // carries the current time, so the next round takes it. Entries left after the last round
        // stay queued for the next call.
        pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (PendingDestroy& pending : due) {
            if (Object* target = pending.target.Get()) DestroyNow(target);
        }
    }
}

// Each round gathers the matching roots afresh and destroys them, until none is found. Sixteen
// rounds may destroy; a seventeenth gathering that still finds roots logs them and gives up.
template <class Match>
void ObjectStore::DestroyRootsWhere(const char* what, Match&& match) {
    // The steps of what goes may make new roots that match: those go in the next round.
    for (int round = 0;; ++round) {
        std::vector<Handle<GameObject>> roots;
        for (const auto& object : objects) {
            if (object && object->transform().parent() == nullptr && match(*object)) roots.emplace_back(object.get());
        }
        if (roots.empty()) return;
        if (round == maxDestroyRounds) {
            Log::Error("Runtime: the destruction steps of %s kept making objects; %zu are left", what, roots.size());
            return;
        }
        // Asset-scene roots go last, so the hooks of scene objects can still use them; the order
        // within each group is kept.
        std::stable_partition(roots.begin(), roots.end(),
                              [](const Handle<GameObject>& root) { return root->scene != assetSceneHandle; });
        for (const Handle<GameObject>& root : roots) {
            // Destroying an earlier root may have freed this one through its hooks, hence the
            // test.
            if (root) DestroyNow(root.Get());
        }
    }
}

void ObjectStore::DestroyAll() {
    DestroyRootsWhere("a runtime that ends", [](const GameObject&) { return true; });
}

void ObjectStore::UnloadScene(int handle) {
    DestroyRootsWhere("an unloaded scene", [handle](const GameObject& object) { return object.scene == handle; });
    // Delayed destroys may still name objects that went with the scene; entries whose target is
    // gone are dropped, the others keep their due times.
    pendingDestroys.erase(std::remove_if(pendingDestroys.begin(), pendingDestroys.end(),
                                         [](const PendingDestroy& pending) { return !pending.target; }),
                          pendingDestroys.end());
}

void ObjectStore::DestroyNow(Object* object) {
    if (object == nullptr) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            // A transform cannot go alone, so its whole game object goes with it.
            DestroyGameObjectNow(component->gameObject());
        } else {
            DestroyComponentNow(*component);
        }
    } else {
        Log::Error("Runtime: '%s' is not a scene object and cannot be destroyed here", object->name().c_str());
    }
}

void ObjectStore::DestroyComponentNow(Component& component) {
    // Either hook may free the component, so the handle is tested after each before the component
    // is touched again.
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

// Runs hooks in rounds first, then cuts links, then frees. The loop ends only after a round that
// ran no step and listed no new object: for a lone object whose hooks make nothing, round 0 runs
// the steps, and round 1 finds nothing to do and breaks.
void ObjectStore::DestroyGameObjectNow(GameObject& root) {
    // The whole subtree goes, parents listed before children; so does whatever the steps of what
    // goes make under it, or move under it, each with its own steps, round after round. An object
    // listed stays listed where a step moves it.
    const std::uint64_t walk = ++lastDestroyWalk;
    std::vector<Handle<GameObject>> going;
    ListGoing(root, walk, going);
    for (int round = 0;; ++round) {
        const bool ran = RunGoingSteps(going);
        const std::size_t listed = going.size();
        // The count is fixed and the list indexed because ListGoing appends to it, which may
        // reallocate. Nothing is missed, since ListGoing adds a new child together with its
        // subtree.
        for (std::size_t i = 0; i < listed; ++i) {
            const GameObject* object = going[i].Get();
            if (object == nullptr) continue;
            for (Transform* child : object->transform().children()) {
                if (child->gameObject().destroyWalk != walk) ListGoing(child->gameObject(), walk, going);
            }
        }
        if (!ran && going.size() == listed) break;
        if (round == maxDestroyRounds) {
            // Every object below is listed still, so none is left naming a freed parent.
            Log::Error(
                "Runtime: the destruction steps of '%s' kept making objects or components; the last go without "
                "their steps",
                going.front() ? going.front()->name().c_str() : "an object");
            break;
        }
    }
    // No user code runs from here on. Every object below a listed one is listed too; an object
    // whose parent is not listed (the root, or one a step moved out) leaves it, and what goes lets
    // go of its links to the others before any of it is freed, children first.
    std::vector<std::size_t> slots;
    slots.reserve(going.size());
    for (const Handle<GameObject>& listed : going) {
        GameObject* object = listed.Get();
        if (object == nullptr) continue;
        Transform& transform = object->transform();
        if (const Transform* parent = transform.parent(); parent != nullptr && parent->gameObject().destroyWalk != walk)
            transform.DetachFromParent();
        transform.childList.clear();
        transform.parentTransform = nullptr;
        // The raw pointers in the components list must be gone before the components are freed, or
        // the next pass would read them.
        for (const auto& component : object->owned) UnregisterComponent(*component);
        if (object->runtimeSlot < objects.size() && objects[object->runtimeSlot].get() == object)
            slots.push_back(object->runtimeSlot);
    }
    // Frees the objects but leaves null slots, since the remaining objects still rely on their
    // runtimeSlot until Compact renumbers them.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) objects[*it].reset();
    if (!slots.empty()) objectsDirty = true;
}

// Lists a subtree in depth-first order with an explicit stack, so depth costs no recursion. The
// walk number stamped on each object keeps it from being listed twice in one destroy.
void ObjectStore::ListGoing(GameObject& top, std::uint64_t walk, std::vector<Handle<GameObject>>& going) {
    std::vector<GameObject*> stack{&top};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        if (at->destroyWalk == walk) continue;
        at->destroyWalk = walk;
        at->destroyPending = true;
        going.emplace_back(at);
        const auto& children = at->transform().children();
        // Pushed in reverse so that the first child is popped first: a top with children A
        // (holding A1) and B is listed as top, A, A1, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

// Goes through the whole list twice, first for OnDisable and then for OnDestroy, so a parent's
// OnDestroy comes after the OnDisable calls of its listed descendants. The result tells the caller
// whether any hook ran and another round is needed.
bool ObjectStore::RunGoingSteps(const std::vector<Handle<GameObject>>& going) {
    bool ran = false;
    for (const bool disabling : {true, false}) {
        for (const Handle<GameObject>& listed : going) {
            GameObject* object = listed.Get();
            std::size_t i = 0;
            // The size is read again each time because hooks may add or remove components. If
            // stepping B in [T, A, B] at index 2 removes A, index 2 no longer holds B, so the scan
            // restarts at 0.
            while (object != nullptr && i < object->owned.size()) {
                Component& component = *object->owned[i];
                if (disabling ? !component.enableCalled : !component.awoken || component.destroyPending) {
                    ++i;
                    continue;
                }
                // Compared as a value only: the step may free the component.
                const Component* stepped = &component;
                if (disabling) {
                    // Cleared before the call, so a restarted scan does not disable the component
                    // again.
                    component.enableCalled = false;
                    RunHook(component, "OnDisable", &Component::OnDisable);
                } else {
                    component.destroyPending = true;
                    RunHook(component, "OnDestroy", &Component::OnDestroy);
                }
                ran = true;
                object = listed.Get();
                if (object == nullptr) break;
                // A step that removed a component before this one moved the others back: start
                // over, the flags skip what is done (what a step put in its place, the next round).
                i = i < object->owned.size() && object->owned[i].get() == stepped ? i + 1 : 0;
            }
        }
    }
    return ran;
}

}  // namespace Engine
