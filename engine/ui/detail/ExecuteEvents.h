#pragma once

// Finding and calling event handlers on objects (see EventInterfaces.h). Handlers are components
// that are active and enabled; every call runs under catch-and-log so that one broken handler
// cannot stop the dispatch. A handler may destroy anything, its own object included: the handlers
// are held through handles, and the log line of one that throws names the object by the name it
// had before the handlers ran. Not API: used by the event system and the UI controls.

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Transform.h"

namespace Engine::detail {

template <class I>
[[nodiscard]] bool HasEventHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<I*>(component.get()) != nullptr) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a handler of kind I; nullptr when none has one.
template <class I>
[[nodiscard]] GameObject* GetEventHandler(GameObject* start) {
    for (Transform* at = start != nullptr ? &start->transform() : nullptr; at != nullptr; at = at->parent()) {
        if (HasEventHandler<I>(at->gameObject())) return &at->gameObject();
    }
    return nullptr;
}

// Calls call(handler) on every handler of kind I on the object; true when there was one.
template <class I, class Call>
bool ExecuteEvent(GameObject* target, Call&& call) {
    if (target == nullptr) return false;
    std::vector<Handle<Component>> handlers;
    for (const auto& component : target->components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<I*>(component.get()) != nullptr) {
            handlers.emplace_back(component.get());
        }
    }
    if (handlers.empty()) return false;
    const std::string objectName = target->name();
    const auto where = [&objectName] { return " (in a UI event handler of '" + objectName + "')"; };
    for (const Handle<Component>& handler : handlers) {
        Component* alive = handler.Get();
        if (alive == nullptr || !alive->isActiveAndEnabled()) continue;
        GuardedCall([&call, alive] { call(*dynamic_cast<I*>(alive)); },
                    [&where](const std::exception& error) { return error.what() + where(); },
                    [&where] { return "unknown exception" + where(); });
    }
    return true;
}

// Calls the nearest handler of kind I from start upward; returns the object that handled it, which
// reads as absent when a handler destroyed it.
template <class I, class Call>
Handle<GameObject> ExecuteHierarchy(GameObject* start, Call&& call) {
    const Handle<GameObject> handler = GetEventHandler<I>(start);
    if (handler) ExecuteEvent<I>(handler.Get(), call);
    return handler;
}

}  // namespace Engine::detail
