#include "services/input/TouchesManager.h"

#include <algorithm>
#include <utility>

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

void TouchesManager::Track(int touchId, Engine::Vector2 at, bool wentDown, Engine::Vector2 downAt) {
    if (Touch* existing = GetTouch(touchId)) {
        existing->ChangeCurrScreenCoo(at);
        existing->exists = true;
        return;
    }
    onInputDown.Invoke();
    // A pointer that went down this frame starts where it went down: it may have moved on before
    // the frame began (a quick hand, a slow frame). Its first delta is still zero.
    const Engine::Vector2 start = wentDown ? downAt : at;
    // Without a world camera the world point is the screen point itself.
    Engine::Vector3 world{start.x, start.y, 0.0f};
    if (const Engine::Camera* camera = worldCamera.Get()) world = camera->ScreenToWorldPoint({start.x, start.y, 0.0f});
    auto touch = std::make_shared<Touch>(touchId, start, world);
    touch->currScreenCoo = at;
    touch->began = wentDown;
    touch->exists = true;
    touches.push_back(std::move(touch));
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
    const std::vector<Engine::TouchPoint>& fingers = Engine::Input::touches();
    if (fingers.empty() && Engine::Input::GetMouseButton(0)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        const Engine::Vector3 down = Engine::Input::mouseDownPosition(0);
        Track(-1, {mouse.x, mouse.y}, Engine::Input::GetMouseButtonDown(0), {down.x, down.y});
    } else {
        for (const Engine::TouchPoint& finger : fingers) {
            // A finger's first frame moved it on from where it went down by its delta.
            Track(finger.fingerId, finger.position, finger.phase == Engine::TouchPhase::Began,
                  finger.position - finger.deltaPosition);
        }
    }
    if (std::any_of(touches.begin(), touches.end(), [](const auto& touch) { return !touch->exists; })) touches.clear();
}

}  // namespace HalvernTools
