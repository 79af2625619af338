#pragma once

// A scene object: a name, a tag, a layer, its own active flag, a transform (always its first
// component) and its other components, which it owns. The runtime owns every game object;
// create them with GameObject::Create and remove them with Runtime::Destroy (deferred to the
// end of the frame). An object belongs to the object store that made it for its whole life:
// its components are added, removed and run there, whichever runtime is current, and its
// children are made there; it cannot move under an object of another store. An object made, or
// moved, under one while that one is being destroyed goes with it, with its own disable and
// destruction steps; what stood under it when its destruction began goes too, wherever a step
// moves it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/reflect/Fwd.h"

namespace Engine {

class GameObject final : public Object {
public:
    // A new active object in the active scene of the current store, or under parent when given, in
    // the parent's store. Components' creation steps run as they are added, while the object is
    // active in the hierarchy.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The first active object with that name, or nullptr.
    [[nodiscard]] static GameObject* Find(const std::string& name);

    ~GameObject() override;

    [[nodiscard]] Transform& transform() const noexcept { return *transformComponent; }
    [[nodiscard]] const std::string& tag() const noexcept { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    [[nodiscard]] bool CompareTag(const std::string& value) const { return objectTag == value; }
    [[nodiscard]] int layer() const noexcept { return objectLayer; }
    void SetLayer(int value) noexcept { objectLayer = value; }

    [[nodiscard]] bool activeSelf() const noexcept { return isActiveSelf; }
    [[nodiscard]] bool activeInHierarchy() const noexcept { return isActiveInHierarchy; }
    // Runs the creation and enable steps below when the object becomes active in the hierarchy,
    // and the disable steps below when it stops being so. The whole subtree's active-in-hierarchy
    // state changes first, then the steps run, object by object, each parent before its children:
    // a creation or enable step already sees every object below as it now is.
    void SetActive(bool value);
    // Gives several objects their own active flags as one change (the roots of a loading scene):
    // every object's state changes first, then the steps run, object by object in the given order.
    static void SetActiveTogether(const std::vector<std::pair<GameObject*, bool>>& objects);

    // The scene of the object's hierarchy root: a loaded scene's handle, keptSceneHandle once kept
    // across scene loads, or assetSceneHandle for a template.
    [[nodiscard]] int sceneHandle() const noexcept;

    // Adds a component; its creation step (and enable step) run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    // By registered type; nullptr for a type that cannot be created or is not a component.
    Component* AddComponent(const TypeInfo& type);
    // Replaces the plain transform with a derived kind (a rect transform), keeping its place
    // in the hierarchy and its local values.
    template <class T>
    T& UseTransform() {
        auto replacement = std::make_unique<T>();
        T& result = *replacement;
        ReplaceTransform(std::move(replacement));
        return result;
    }
    // By registered type (the scene loader); nullptr for a type that is not a creatable transform kind.
    Transform* UseTransform(const TypeInfo& type);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;

    // Every component, the transform first, in the order they were added.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return owned; }
    // Removes and deletes one component at once; used by the runtime's deferred destroy.
    void RemoveComponent(Component& component);

private:
    friend class ObjectStore;
    friend class Component;
    friend class Transform;
    GameObject();

    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    // An object whose active-in-hierarchy state changed, still to run its steps.
    struct ActivityChange {
        Handle<GameObject> object;
        bool active = false;
    };
    void UpdateActiveInHierarchy(bool parentActive);
    // Sets the state of the subtree and lists the objects that changed, parents first.
    void ChangeActivity(bool parentActive, std::vector<ActivityChange>& changes);
    static void RunActivitySteps(const std::vector<ActivityChange>& changes);
    void RunOwnActivitySteps(bool now);
    template <class T, class Visit>
    bool VisitSubtree(bool includeInactive, Visit& visit) const;
    // Hierarchy steps that need the transform's definition, kept out of the templates.
    [[nodiscard]] std::size_t ChildCount() const noexcept;
    [[nodiscard]] GameObject& ChildAt(std::size_t index) const noexcept;
    [[nodiscard]] GameObject* ParentObject() const noexcept;

    std::vector<std::unique_ptr<Component>> owned;
    Transform* transformComponent = nullptr;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    int scene = 0;
    ObjectStore* store = nullptr;  // the store that made the object and owns it; it outlives the object
    std::size_t runtimeSlot = 0;   // position in the store's object list
    std::uint64_t destroyWalk = 0; // the store's last immediate destroy that listed the object
};

}  // namespace Engine

namespace Engine {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : owned) {
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : owned) {
        if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
    }
    return result;
}

// Depth first, the object itself before its children; stops when visit returns false.
template <class T, class Visit>
bool GameObject::VisitSubtree(bool includeInactive, Visit& visit) const {
    if (!includeInactive && !isActiveInHierarchy) return true;
    for (const auto& component : owned) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            if (!visit(match)) return false;
        }
    }
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (!ChildAt(i).VisitSubtree<T>(includeInactive, visit)) return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto visit = [&found](T* match) {
        found = match;
        return false;
    };
    VisitSubtree<T>(includeInactive, visit);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    auto visit = [&result](T* match) {
        result.push_back(match);
        return true;
    };
    VisitSubtree<T>(includeInactive, visit);
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at != nullptr; at = at->ParentObject()) {
        if (T* match = at->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

}  // namespace Engine

#include "engine/core/Transform.h"
