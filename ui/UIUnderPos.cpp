/*
 * Ray-casts through the current event system and drops hits that belong to the world-space roots.
 * The finger query keeps its hits as handles for one real-time value and runs the caller's action
 * over a copy of them, so FingersAboveUI and other callers share one collection pass.
 */
#include "ui/UIUnderPos.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace HalvernTools {

bool UIUnderPos::FingersAboveUI() {
    bool any = false;
    IterateUIUnderFingers([&any](Engine::GameObject&) { any = true; });
    return any;
}

void UIUnderPos::IterateUIUnderFingers(const std::function<void(Engine::GameObject&)>& action) {
    const float now = Engine::Time::realtimeSinceStartup();
    // The starting value of -1 lets the first call build the list.
    if (underFingersLastTime < now) {
        uiUnderFingers.clear();
        underFingersLastTime = now;
        const auto collect = [this](Engine::GameObject& object) { uiUnderFingers.emplace_back(&object); };
        if (Engine::Input::touchSupported()) {
            for (const Engine::TouchPoint& finger : Engine::Input::touches()) {
                // Two fingers on one object add it twice; duplicates are not removed.
                IterateUIUnderPos({finger.position.x, finger.position.y, 0.0f}, collect);
            }
        } else {
            IterateUIUnderPos(Engine::Input::mousePosition(), collect);
        }
    }
    if (!action) return;
    // A copy: the action may ask again (rebuilding nothing) or change the scene.
    const std::vector<Engine::Handle<Engine::GameObject>> under = uiUnderFingers;
    for (const auto& object : under) {
        // An earlier action may have destroyed this object, so the handle is resolved just before
        // use.
        if (Engine::GameObject* alive = object.Get()) action(*alive);
    }
}

void UIUnderPos::IterateUIUnderPos(Engine::Vector3 position, const std::function<void(Engine::GameObject&)>& action) {
    const Engine::EventSystem* events = Engine::EventSystem::current();
    if (events == nullptr) return;
    events->RaycastAll({position.x, position.y}, hits);
    const Engine::Transform* worldRoot = rootTransformOfWorld.Get();
    const Engine::Canvas* worldCanvas = rootOfWorld.Get();
    // An action that calls this method again refills hits, so the loop runs over a copy.
    const std::vector<Engine::RaycastResult> found = hits;
    for (const Engine::RaycastResult& hit : found) {
        Engine::GameObject* object = hit.gameObject.Get();
        if (object == nullptr) continue;
        const Engine::Transform& root = object->transform().root();
        // An unset root is null and equals no address, so it filters nothing.
        if (&root == worldRoot) continue;
        if (worldCanvas != nullptr && &root == &worldCanvas->transform()) continue;
        if (action) action(*object);
    }
}

}  // namespace HalvernTools
