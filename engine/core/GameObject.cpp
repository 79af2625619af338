#include "engine/core/GameObject.h"

#include "engine/base/Errors.h"
#include "engine/core/ObjectStore.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

GameObject::GameObject() = default;

GameObject::~GameObject() {
    // Children and parent links are undone by the runtime before deletion; components go here,
    // the transform last, since others may still ask for it while they are deleted.
    for (std::size_t i = owned.size(); i > 1; --i) owned[i - 1].reset();
    owned.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return ObjectStore::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* object : ObjectStore::Current().AllGameObjects()) {
        if (object->activeInHierarchy() && object->name() == name) return object;
    }
    return nullptr;
}

std::size_t GameObject::ChildCount() const noexcept { return transformComponent->children().size(); }

GameObject& GameObject::ChildAt(std::size_t index) const noexcept {
    return transformComponent->children()[index]->gameObject();
}

GameObject* GameObject::ParentObject() const noexcept {
    Transform* parent = transformComponent->parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

int GameObject::sceneHandle() const noexcept { return transformComponent->root().gameObject().scene; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    owned.push_back(std::move(component));
    store->RegisterComponent(added);
    if (!isActiveInHierarchy) return;
    const Handle<Component> handle(&added);
    added.awoken = true;
    store->RunHook(added, "Awake", &Component::Awake);
    // An object destroyed in its own creation step is not enabled: it goes at the end of the frame.
    if (handle && added.isEnabled && !added.enableCalled && isActiveInHierarchy && !destroyPending &&
        !added.IsDestroyPending()) {
        added.enableCalled = true;
        store->RunHook(added, "OnEnable", &Component::OnEnable);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.CanCreateInstance()) return nullptr;
    std::unique_ptr<Reflectable> created = type.create();
    auto* component = dynamic_cast<Component*>(created.get());
    if (component == nullptr || dynamic_cast<Transform*>(component) != nullptr) return nullptr;
    created.release();   // NOLINT(bugprone-unused-return-value): the object is handed on through component.
    Attach(std::unique_ptr<Component>(component));
    return component;
}

Transform* GameObject::UseTransform(const TypeInfo& type) {
    if (!type.CanCreateInstance()) return nullptr;
    std::unique_ptr<Reflectable> created = type.create();
    auto* transform = dynamic_cast<Transform*>(created.get());
    if (transform == nullptr) return nullptr;
    created.release();   // NOLINT(bugprone-unused-return-value): the object is handed on through transform.
    ReplaceTransform(std::unique_ptr<Transform>(transform));
    return transform;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : owned) {
        const TypeInfo* info = component->GetTypeInfo();
        if (info != nullptr && info->Is(type)) return component.get();
    }
    return nullptr;
}

void GameObject::RemoveComponent(Component& component) {
    if (&component == transformComponent) throw EngineError("GameObject: a transform cannot be removed");
    store->UnregisterComponent(component);
    std::erase_if(owned, [&component](const std::unique_ptr<Component>& item) { return item.get() == &component; });
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform& old = *transformComponent;
    Transform& fresh = *replacement;
    fresh.CopyLocalFrom(old);
    fresh.owner = this;
    fresh.parentTransform = old.parentTransform;
    fresh.childList = std::move(old.childList);
    old.childList.clear();
    for (Transform* child : fresh.childList) child->parentTransform = &fresh;
    if (Transform* parent = old.parentTransform) {
        for (Transform*& slot : parent->childList) {
            if (slot == &old) slot = &fresh;
        }
    }
    old.parentTransform = nullptr;
    store->UnregisterComponent(old);
    store->RegisterComponent(fresh);
    fresh.awoken = old.awoken;
    fresh.enableCalled = old.enableCalled;
    owned.front() = std::move(replacement);
    transformComponent = &fresh;
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    const Transform* parent = transformComponent->parent();
    UpdateActiveInHierarchy(parent == nullptr || parent->gameObject().activeInHierarchy());
}

void GameObject::SetActiveTogether(const std::vector<std::pair<GameObject*, bool>>& objects) {
    for (const auto& [object, value] : objects) {
        if (object != nullptr) object->isActiveSelf = value;
    }
    std::vector<ActivityChange> changes;
    for (const auto& [object, value] : objects) {
        if (object == nullptr) continue;
        const Transform* parent = object->transformComponent->parent();
        object->ChangeActivity(parent == nullptr || parent->gameObject().activeInHierarchy(), changes);
    }
    RunActivitySteps(changes);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    std::vector<ActivityChange> changes;
    ChangeActivity(parentActive, changes);
    RunActivitySteps(changes);
}

void GameObject::ChangeActivity(bool parentActive, std::vector<ActivityChange>& changes) {
    // Depth first, parents before children, without recursion: scene data may nest deeply. Below an
    // object whose state stays, nothing changes.
    std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
    while (!stack.empty()) {
        const auto [at, parentNow] = stack.back();
        stack.pop_back();
        const bool now = parentNow && at->isActiveSelf;
        if (now == at->isActiveInHierarchy) continue;
        at->isActiveInHierarchy = now;
        changes.push_back({Handle<GameObject>(at), now});
        const auto& children = at->transformComponent->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(&(*it)->gameObject(), now);
    }
}

void GameObject::RunActivitySteps(const std::vector<ActivityChange>& changes) {
    for (const ActivityChange& change : changes) {
        // A hook that ran before may have destroyed the object or changed its state again; such a
        // change ran its own steps.
        GameObject* object = change.object.Get();
        if (object != nullptr && object->isActiveInHierarchy == change.active)
            object->RunOwnActivitySteps(change.active);
    }
}

void GameObject::RunOwnActivitySteps(bool now) {
    const Handle<GameObject> self(this);
    // Hooks may add or destroy components and change activity again: walk by index, start over
    // when a hook removed a component before the one it ran on (the flags skip what is done), and
    // stop as soon as the state flipped back.
    std::size_t i = 0;
    while (i < owned.size()) {
        Component& component = *owned[i];
        const Handle<Component> handle(&component);
        const Component* stepped = &component;   // compared as a value only: a hook may free it
        if (now) {
            if (!component.awoken) {
                component.awoken = true;
                store->RunHook(component, "Awake", &Component::Awake);
            }
            if (handle && self && isActiveInHierarchy && component.isEnabled && !component.enableCalled &&
                !destroyPending && !component.IsDestroyPending()) {
                component.enableCalled = true;
                store->RunHook(component, "OnEnable", &Component::OnEnable);
            }
        } else if (component.enableCalled) {
            component.enableCalled = false;
            store->RunHook(component, "OnDisable", &Component::OnDisable);
        }
        if (!self || isActiveInHierarchy != now) return;
        i = i < owned.size() && owned[i].get() == stepped ? i + 1 : 0;
    }
}

}  // namespace Engine
