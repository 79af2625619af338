/*
 * Works on scene objects: null-tolerant setters, destruction, tree walks, searches, screen tests,
 * poses and timed animations. The setters take handles and look the object up right before use,
 * while functions that take references expect a live object. Destruction and the scene searches go
 * through the current runtime. SetLayerRecursively uses the GameObject walk, which in turn wraps
 * the Transform walk. The animations are coroutines that write a new position or scale on each
 * progress call from AsyncUtils.
 */
#include "foundation/UtilsScene.h"

#include <algorithm>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/runtime/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/AsyncUtils.h"
#include "foundation/Errors.h"

namespace HalvernTools::Utils {

using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;

// --- Section: Null-safe setters and destruction ---

void SetActiveSafe(Handle<GameObject> sceneObject, bool val) {
    if (GameObject* live = sceneObject.Get()) live->SetActive(val);
}

void SetActiveSafe(Handle<Engine::Component> component, bool val) {
    // Switches the whole owning game object, so its other components are affected too.
    if (Engine::Component* live = component.Get()) live->gameObject().SetActive(val);
}

void SetSpriteSafe(Handle<Engine::Image> image, Handle<Engine::Sprite> sprite) {
    if (Engine::Image* live = image.Get()) live->sprite = sprite;
}

void SetTextSafe(Handle<Engine::Label> label, std::string_view str) {
    if (Engine::Label* live = label.Get()) live->text = std::string(str);
}

void DestroyAlways(Transform& transform) { Engine::Runtime::Current().Destroy(&transform.gameObject()); }

void DestroyEditOrPlayMode(GameObject& sceneObject) { Engine::Runtime::Current().Destroy(&sceneObject); }

bool DestroyIfPlaying(Engine::Component& component) {
    Engine::Runtime::Current().Destroy(&component);
    return true;
}

void DestroyChildren(Transform& transform) {
    // Counting down keeps the indices still to be visited valid even if a destroyed child drops
    // out of the list at once.
    for (int i = transform.childCount() - 1; i >= 0; --i) DestroyAlways(transform.GetChild(i));
}

void DestroyChildrenImmediate(Transform& transform) {
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        Engine::Runtime::Current().DestroyImmediate(&transform.GetChild(i).gameObject());
    }
}

// --- Section: Hierarchy ---

Transform* GetChild(const Transform& transform, std::string_view name) {
    // Looks at direct children only; with duplicate names the first in child order wins.
    for (Transform* child : transform.children()) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

void SetDefaultLocalPosition(Transform& transform) {
    transform.SetLocalPosition(Engine::Vector3::zero);
    transform.SetLocalRotation(Engine::Quaternion::identity);
    transform.SetLocalScale(Engine::Vector3::one);
}

void IterateChildren(Transform& transform, const std::function<void(Transform&)>& action) {
    // Runs before the child list is read, so a parent comes before its children, and children the
    // action adds under this node are visited too.
    if (action) action(transform);
    // A copy of the list: the action may reparent or add children.
    const std::vector<Transform*> children = transform.children();
    for (Transform* child : children) IterateChildren(*child, action);
}

void IterateChildren(GameObject& sceneObject, const std::function<void(GameObject&)>& action) {
    // The wrapper is never empty, so an empty action has to be tested inside it. Capturing by
    // reference is enough because the walk ends before this function returns.
    IterateChildren(sceneObject.transform(), [&action](Transform& node) {
        if (action) action(node.gameObject());
    });
}

void SetLayerRecursively(GameObject& sceneObject, int layer) {
    IterateChildren(sceneObject, [layer](GameObject& node) { node.SetLayer(layer); });
}

std::string FullName(const Transform& transform) {
    std::vector<const Transform*> chain;
    // Collected from the node up to the root, then read backwards: node C under B under A gives
    // A.B.C.
    for (const Transform* at = &transform; at != nullptr; at = at->parent()) chain.push_back(at);
    std::string name;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) name += '.';
        name += (*it)->name();
    }
    return name;
}

// --- Section: Scene searches ---

std::vector<Transform*> GetAllEnabledRootTransformsOnScene() {
    std::vector<Transform*> roots;
    for (GameObject* object : Engine::Runtime::Current().AllGameObjects()) {
        if (object->transform().parent() != nullptr || object->sceneHandle() < 0) continue;
        // Inactive objects and those bearing this exact name are left out, a filter that
        // ActiveSceneRoots does not apply.
        if (!object->activeInHierarchy() || object->name() == "New Game Object") continue;
        roots.push_back(&object->transform());
    }
    return roots;
}

std::vector<GameObject*> ActiveSceneRoots() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    std::vector<GameObject*> roots;
    for (GameObject* object : runtime.AllGameObjects()) {
        if (object->transform().parent() == nullptr && object->sceneHandle() == runtime.activeSceneHandle()) {
            roots.push_back(object);
        }
    }
    return roots;
}

std::vector<std::string> GetFiles(const std::filesystem::path& folder, std::string_view extension) {
    // The extension comes without its dot: json matches a.json but not ajson, and case counts.
    const std::string suffix = "." + std::string(extension);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (name.size() >= suffix.size() && name.ends_with(suffix)) files.push_back(entry.path().string());
    }
    // The directory walk has no specified order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// --- Section: Tests and poses ---

bool IsInsideScreen(Engine::Vector3 pos, const Engine::Camera* cam) {
    if (cam == nullptr) cam = Engine::Camera::main();
    if (cam == nullptr) throw ToolkitError("IsInsideScreen: there is no camera");
    const Engine::Vector3 viewport = cam->WorldToViewportPoint(pos);
    // The edges count as inside, so a viewport x of exactly 0 or 1 passes.
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

// The strict comparison makes a square screen horizontal.
bool IsVertical() { return Engine::Screen::width() < Engine::Screen::height(); }
bool IsHorizontal() { return !IsVertical(); }

bool IsVertical(Engine::ScreenOrientation orientation) noexcept {
    return orientation == Engine::ScreenOrientation::Portrait ||
           orientation == Engine::ScreenOrientation::PortraitUpsideDown;
}

// Not the negation of IsVertical: an orientation outside the four named values gives false in
// both.
bool IsHorizontal(Engine::ScreenOrientation orientation) noexcept {
    return orientation == Engine::ScreenOrientation::LandscapeLeft ||
           orientation == Engine::ScreenOrientation::LandscapeRight;
}

PositionRotation GetPositionRotation(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

// Scale is not part of the pose and is not written here.
void SetPositionRotation(Transform& transform, const PositionRotation& posRot) {
    transform.SetPosition(posRot.position);
    transform.SetRotation(posRot.rotation);
}

PositionRotation GetLocalPositionRotation(const Transform& transform) {
    return {transform.localPosition(), transform.localRotation()};
}

void SetLocalPositionRotation(Transform& transform, const PositionRotation& posRot) {
    transform.SetLocalPosition(posRot.position);
    transform.SetLocalRotation(posRot.rotation);
}

// --- Section: Awaitable animations ---

Engine::Task<void> MovingTo(Transform& transform, Engine::Vector3 tgtPos, float duration, bool realtime, bool local) {
    // Only the handle is used from here on, since the reference may dangle once the object dies
    // while the routine is suspended.
    const Handle<Transform> target(transform);
    co_await Engine::CancelWhenDead(target);
    // Read once, so each step is computed from the fixed start and not from the last position:
    // going from x = 0 to 10, progress 0.25 gives 2.5.
    const Engine::Vector3 start = local ? target->localPosition() : target->position();
    co_await AsyncUtils::SecondsWithProgress(
        duration,
        [target, start, tgtPos, local](float progress) {
            Transform* live = target.Get();
            if (live == nullptr) return;   // the routine is canceled at its next step
            const float p = Engine::Mathf::Clamp01(progress);
            const Engine::Vector3 at = start + (tgtPos - start) * p;
            if (local) {
                live->SetLocalPosition(at);
            } else {
                live->SetPosition(at);
            }
        },
        realtime);
}

Engine::Task<void> ScalingTo(Transform& transform, float tgtScale, float duration, bool realTime) {
    const Handle<Transform> target(transform);
    co_await Engine::CancelWhenDead(target);
    // Only x is read and one factor is written to all three axes, so a non-uniform scale becomes
    // uniform at the first step.
    const float start = target->localScale().x;
    co_await AsyncUtils::SecondsWithProgress(
        duration,
        [target, start, tgtScale](float progress) {
            Transform* live = target.Get();
            if (live == nullptr) return;   // the routine is canceled at its next step
            const float p = Engine::Mathf::Clamp01(progress);
            // With start 1, tgtScale 3 and p = 0.5, each axis becomes 2.
            live->SetLocalScale(Engine::Vector3::one * (start + (tgtScale - start) * p));
        },
        realTime);
}

}  // namespace HalvernTools::Utils
