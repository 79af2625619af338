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
    for (const auto& touch : touches) touch->exists = false;
    const std::vector<Engine::TouchPoint>& fingers = Engine::Input::touches();
    if (fingers.empty() && Engine::Input::GetMouseButton(0)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        Touch& touch = TakeOrAdd(-1, {mouse.x, mouse.y});
        touch.ChangeCurrScreenCoo({mouse.x, mouse.y});
        touch.exists = true;
    } else {
        for (const Engine::TouchPoint& finger : fingers) {
            Touch& touch = TakeOrAdd(finger.fingerId, finger.position);
            touch.ChangeCurrScreenCoo(finger.position);
            touch.exists = true;
        }
    }
    if (std::any_of(touches.begin(), touches.end(), [](const auto& touch) { return !touch->exists; })) touches.clear();
}

}  // namespace HalvernTools
