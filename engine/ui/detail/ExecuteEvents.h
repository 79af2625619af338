#pragma once

// Finding and calling event handlers on objects (see EventInterfaces.h). Handlers are components
// that are active and enabled; every call runs under catch-and-log so that one broken handler
// cannot stop the dispatch. Not API: used by the event system and the UI controls.

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
    for (const Handle<Component>& handler : handlers) {
        Component* alive = handler.Get();
        if (alive == nullptr || !alive->isActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<I*>(alive));
        } catch (const std::exception& error) {
            Log::Exception(std::string(error.what()) + " (in a UI event handler of '" + alive->name() + "')");
        } catch (...) {
            Log::Exception(std::string("unknown exception (in a UI event handler of '") + alive->name() + "')");
        }
    }
    return !handlers.empty();
}

// Calls the nearest handler of kind I from start upward; returns the object that handled it.
template <class I, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* handler = GetEventHandler<I>(start);
    if (handler != nullptr) ExecuteEvent<I>(handler, call);
    return handler;
}

}  // namespace Engine::detail
