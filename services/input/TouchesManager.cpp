#include "services/input/TouchesManager.h"

#include <algorithm>

#include "engine/platform/Input.h"

namespace HalvernTools {

Touch* TouchesManager::GetTouch(int touchId) const {
    for (const auto& touch : touches) {
        if (touch->id == touchId) return touch.get();
    }
    return nullptr;
}

void TouchesManager::Start() {
    if (!worldCamera) worldCamera = Engine::Camera::main();
}

Touch& TouchesManager::TakeOrAdd(int touchId, Engine::Vector2 screenPoint) {
    if (Touch* existing = GetTouch(touchId)) return *existing;
    onInputDown.Invoke();
    // Without a world camera the world point is the screen point itself.
    Engine::Vector3 world{screenPoint.x, screenPoint.y, 0.0f};
    if (const Engine::Camera* camera = worldCamera.Get())
        world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    touches.push_back(std::make_shared<Touch>(touchId, screenPoint, world));
    return *touches.back();
}

void TouchesManager::Update() {
    if (!inputEnabled) {
        touches.clear();
        return;
    }
    for (const auto& touch : touches) {
        touch->exists = false;
        touch->began = false;
    }
    // A pointer that went down this frame starts where it went down: it may have moved on before
    // the frame began (a quick hand, a slow frame), and that movement is its first delta.
    const std::vector<Engine::TouchPoint>& fingers = Engine::Input::touches();
    if (fingers.empty() && Engine::Input::GetMouseButton(0)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        const Engine::Vector3 down = Engine::Input::mouseDownPosition(0);
        const std::size_t known = touches.size();
        Touch& touch = TakeOrAdd(-1, {down.x, down.y});
        touch.began = touches.size() > known && Engine::Input::GetMouseButtonDown(0);
        touch.ChangeCurrScreenCoo({mouse.x, mouse.y});
        touch.exists = true;
    } else {
        for (const Engine::TouchPoint& finger : fingers) {
            const Engine::Vector2 down =
                finger.phase == Engine::TouchPhase::Began ? finger.position - finger.deltaPosition : finger.position;
            const std::size_t known = touches.size();
            Touch& touch = TakeOrAdd(finger.fingerId, down);
            touch.began = touches.size() > known && finger.phase == Engine::TouchPhase::Began;
            touch.ChangeCurrScreenCoo(finger.position);
            touch.exists = true;
        }
    }
    if (std::any_of(touches.begin(), touches.end(), [](const auto& touch) { return !touch->exists; })) touches.clear();
}

}  // namespace HalvernTools
