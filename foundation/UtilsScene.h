#pragma once

// Scene members of Utils: null-safe setters, destruction of child objects, searches through the
// hierarchy and the loaded scenes, transform and screen tests, and two awaitable transform
// animations. An object "exists" when it passes the engine's liveness test; the setters take
// handles (a raw pointer converts), so a destroyed target simply reads as absent. Where no null
// case is named, a missing object is a reference, not a pointer. The game always runs here, so
// destroying is always the engine's deferred destroy (at the end of the frame). Main thread only.

#include <concepts>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace HalvernTools {

// A world or local pose.
struct PositionRotation {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
};

namespace Utils {

// --- Null-safe setters and destruction
void SetActiveSafe(Engine::Handle<Engine::GameObject> sceneObject, bool val);
void SetActiveSafe(Engine::Handle<Engine::Component> component, bool val);
void SetSpriteSafe(Engine::Handle<Engine::Image> image, Engine::Handle<Engine::Sprite> sprite);
void SetTextSafe(Engine::Handle<Engine::Label> label, std::string_view str);
// action(component) when the component exists and action is not empty.
template <class T, class F>
void Safe(const Engine::Handle<T>& component, F&& action) {
    if constexpr (std::is_null_pointer_v<std::decay_t<F>>) {
        return;
    } else {
        if constexpr (std::is_constructible_v<bool, F>) {
            if (!static_cast<bool>(action)) return;
        }
        if (T* live = component.Get()) std::invoke(action, *live);
    }
}
template <class T, class F>
void Safe(T* component, F&& action) {
    Safe(Engine::Handle<T>(component), std::forward<F>(action));
}
void DestroyAlways(Engine::Transform& transform);
void DestroyEditOrPlayMode(Engine::GameObject& sceneObject);
// Destroys the component itself (not its object); true, as the game is running.
bool DestroyIfPlaying(Engine::Component& component);
// DestroyAlways for every child, from the last index to the first.
void DestroyChildren(Engine::Transform& transform);
// Every child's object destroyed at once, from the last index to the first.
void DestroyChildrenImmediate(Engine::Transform& transform);

// --- Hierarchy
// The first direct child with exactly that name, or nullptr.
[[nodiscard]] Engine::Transform* GetChild(const Engine::Transform& transform, std::string_view name);
template <class T>
T& GetOrAddComponent(Engine::GameObject& sceneObject) {
    if (T* existing = sceneObject.GetComponent<T>()) return *existing;
    return sceneObject.AddComponent<T>();
}
// The object's transform as T (a rect transform), replacing a plain transform when needed.
template <class T>
    requires std::derived_from<T, Engine::Transform>
T& GetOrAddTransform(Engine::GameObject& sceneObject) {
    if (T* existing = sceneObject.GetComponent<T>()) return *existing;
    return sceneObject.UseTransform<T>();
}
// Local position zero, rotation identity, scale one.
void SetDefaultLocalPosition(Engine::Transform& transform);
// action on the node, then the same on each child in index order: a pre-order walk.
void IterateChildren(Engine::Transform& transform, const std::function<void(Engine::Transform&)>& action);
void IterateChildren(Engine::GameObject& sceneObject, const std::function<void(Engine::GameObject&)>& action);
void SetLayerRecursively(Engine::GameObject& sceneObject, int layer);
// The names from the root down to the transform, joined by ".".
[[nodiscard]] std::string FullName(const Engine::Transform& transform);

// --- Scene searches
// Every active root transform of the loaded scenes (objects kept across loads and templates
// excluded) whose object is not named "New Game Object", in creation order.
[[nodiscard]] std::vector<Engine::Transform*> GetAllEnabledRootTransformsOnScene();
// Every component of type T in the loaded scenes and among the objects kept across loads,
// inactive ones included; templates, which the engine keeps hidden, are left out.
template <class T>
[[nodiscard]] std::vector<T*> FindSceneObjectsWithInactive() {
    return Engine::Runtime::Current().FindObjectsOfType<T>(true);
}
template <class T, class F>
void IterateSceneObjectsWithInactive(F&& action) {
    if constexpr (std::is_null_pointer_v<std::decay_t<F>>) {
        return;
    } else {
        if constexpr (std::is_constructible_v<bool, F>) {
            if (!static_cast<bool>(action)) return;
        }
        for (T* found : FindSceneObjectsWithInactive<T>()) std::invoke(action, *found);
    }
}
// The components implementing T on the object and all its descendants, in hierarchy order;
// components of inactive objects only when includeInactive.
template <class T>
[[nodiscard]] std::vector<T*> GetInterfacesInChildren(const Engine::Transform& transform,
                                                      bool includeInactive = false) {
    return transform.gameObject().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
[[nodiscard]] std::vector<T*> GetInterfacesInChildren(const Engine::GameObject& sceneObject) {
    return sceneObject.GetComponentsInChildren<T>(false);
}
// The root objects of the active scene, in creation order.
[[nodiscard]] std::vector<Engine::GameObject*> ActiveSceneRoots();
// For every root object of the active scene: action for each component implementing T on its
// active objects.
template <class T, class F>
void IterateInterfacesInScene(F&& action) {
    for (Engine::GameObject* root : ActiveSceneRoots()) {
        for (T* found : GetInterfacesInChildren<T>(*root)) std::invoke(action, *found);
    }
}
// A box starting as the transform's world position with zero size, grown to hold the bounds of
// every enabled renderer of type TRenderer on active objects of the subtree.
template <class TRenderer>
    requires requires(const TRenderer& renderer) {
        { renderer.bounds() } -> std::convertible_to<Engine::Bounds>;
    }
[[nodiscard]] Engine::Bounds GetBoundsWithChildren(const Engine::Transform& transform) {
    Engine::Bounds bounds(transform.position(), Engine::Vector3::zero);
    for (const TRenderer* renderer : transform.gameObject().GetComponentsInChildren<TRenderer>(false)) {
        if (renderer->enabled()) bounds.Encapsulate(renderer->bounds());
    }
    return bounds;
}
// Every file under folder and its subfolders whose name ends in "." + extension, sorted. A folder
// that does not exist is the file system's failure.
[[nodiscard]] std::vector<std::string> GetFiles(const std::filesystem::path& folder, std::string_view extension);

// --- Tests and poses
// The squared distance from pt to the collider's closest point is below eps^2 (a point inside
// counts: its distance is 0).
template <class TCollider>
    requires requires(const TCollider& collider, Engine::Vector3 pt) {
        { collider.ClosestPoint(pt) } -> std::convertible_to<Engine::Vector3>;
    }
[[nodiscard]] bool Contains(const TCollider& collider, Engine::Vector3 pt, float eps = 0.001f) {
    return (Engine::Vector3(collider.ClosestPoint(pt)) - pt).sqrMagnitude() < eps * eps;
}
// The point's viewport x and y on cam (the main camera when null) are in [0, 1]; depth is not
// tested. Without any camera, a ToolkitError.
[[nodiscard]] bool IsInsideScreen(Engine::Vector3 pos, const Engine::Camera* cam = nullptr);
// Width < height / width >= height (a square screen is horizontal).
[[nodiscard]] bool IsVertical();
[[nodiscard]] bool IsHorizontal();
[[nodiscard]] bool IsVertical(Engine::ScreenOrientation orientation) noexcept;
[[nodiscard]] bool IsHorizontal(Engine::ScreenOrientation orientation) noexcept;
[[nodiscard]] PositionRotation GetPositionRotation(const Engine::Transform& transform);
void SetPositionRotation(Engine::Transform& transform, const PositionRotation& posRot);
[[nodiscard]] PositionRotation GetLocalPositionRotation(const Engine::Transform& transform);
// Position first, then rotation.
void SetLocalPositionRotation(Engine::Transform& transform, const PositionRotation& posRot);
// Velocity and angular velocity to zero.
template <class TRigidBody>
    requires requires(TRigidBody& body) {
        body.SetVelocity(Engine::Vector3::zero);
        body.SetAngularVelocity(Engine::Vector3::zero);
    }
void Stop(TRigidBody& rigidBody) {
    rigidBody.SetVelocity(Engine::Vector3::zero);
    rigidBody.SetAngularVelocity(Engine::Vector3::zero);
}
// Editor-only tests: while the game runs, template changes are always allowed and no template is open.
[[nodiscard]] constexpr bool TemplateChangesAllowed(const Engine::GameObject& /*sceneObject*/) noexcept { return true; }
[[nodiscard]] constexpr bool IsTemplateOpened() noexcept { return false; }

// --- Awaitable animations
// Move the transform (local or world position) to tgtPos, or scale it uniformly from its local x
// scale to tgtScale, over duration seconds (real time when realtime), reporting progress once a
// frame; a duration of 0 or less sets the end value inside the call. The task completes when the
// end value is set, and is canceled (never resumed) once the transform is destroyed.
[[nodiscard]] Engine::Task<void> MovingTo(Engine::Transform& transform, Engine::Vector3 tgtPos, float duration,
                                          bool realtime = false, bool local = false);
[[nodiscard]] Engine::Task<void> ScalingTo(Engine::Transform& transform, float tgtScale, float duration,
                                           bool realTime = false);

}  // namespace Utils

}  // namespace HalvernTools
