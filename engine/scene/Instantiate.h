#pragma once

// Copies of scene objects and templates. A copy goes through the scene form (SceneSerializer.h),
// as a scene load does: references inside the copied subtree point to the copies, references to
// anything outside it stay as they are. The copy's root is named after the original with "(Clone)"
// appended and takes the original's own active flag; its creation and enable steps run once every
// field is in place, when it is active in the hierarchy.

#include <cstddef>
#include <type_traits>

#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/core/GameObject.h"

namespace Engine {

// A copy of original with its subtree. Without a parent the copy is a root object of the active
// scene at the original's world position and rotation; under a parent it keeps the original's
// local values, or its world position, rotation and scale when worldPositionStays is true.
// Throws EngineError when original has a component whose class is not registered.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
// The copy of original's object and the copy of original itself, picked before the copy's hooks ran.
Handle<Component> InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays);
}  // namespace detail

// Copies the original component's whole object and returns the matching component of the copy.
// Throws DeadHandleError when the copy's own creation steps destroyed that component.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& originalComponent, Transform* parent = nullptr, bool worldPositionStays = false) {
    return dynamic_cast<T&>(*detail::InstantiateComponent(originalComponent, parent, worldPositionStays));
}

// The current runtime's deferred and immediate destroys (see Runtime.h).
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);

}  // namespace Engine
