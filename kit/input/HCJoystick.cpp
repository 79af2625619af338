#include "kit/input/HCJoystick.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "kit/input/ActivePointer.h"

namespace HcUtils {

void HCJoystick::SetIsMoving(bool /*value*/) { ActiveTouch.reset(); }

void HCJoystick::SetTouchId(int value) {
    _touchId = value;
    if (!isDragging()) dragDir = Engine::Vector2::zero;
}

void HCJoystick::Start() {
    rect = Engine::AsRectTransform(&transform());
    if (!(maxDistance > 0.0f)) {
        Engine::Log::Warning("HCJoystick: maxDistance %g is not above 0, drags give no direction",
                             static_cast<double>(maxDistance));
    }
}

void HCJoystick::Update() { UpdateInput(); }

void HCJoystick::OnDisable() { EndDrag(); }

void HCJoystick::EndDrag() {
    ActiveTouch.reset();
    dragDelta = Engine::Vector2::zero;
    dragDir = Engine::Vector2::zero;
    DragEnded.Invoke();
}

void HCJoystick::UpdateInput() {
    const std::shared_ptr<HalvernTools::Touch> touch = ActivePointer();
    if (touch != nullptr) {
        if (isDragging()) {
            DragStep(*touch);
            return;
        }
        // A pointer that went down this frame starts where it went down, so what it moved on since
        // is already a push. A press that lands on the UI belongs to the UI; the drag starts once
        // the pointer (the mouse's position, as the UI reads it) is off it, from there.
        const Engine::Vector2 from = touch->began ? touch->startScreenCoo : touch->currScreenCoo;
        const Engine::Vector2 pressed = touch->began ? from : Engine::Vector2(Engine::Input::mousePosition());
        if (UiAt(pressed)) return;
        StartDrag(*touch, from);
        DragStep(*touch);
        ActiveTouch = touch;
        return;
    }
    if (isDragging()) {
        if (ActiveTouch->id == _touchId) EndDrag();
        ActiveTouch.reset();
    }
}

void HCJoystick::StartDrag(const HalvernTools::Touch& touch, Engine::Vector2 from) {
    if (isDragging()) return;
    _touchId = touch.id;
    dragDir = Engine::Vector2::zero;
    startPosition = from;
    lastDragPosition = from;
    DragStarted.Invoke(startPosition);
}

void HCJoystick::DragStep(const HalvernTools::Touch& touch) {
    DragDeltaScreen = touch.currScreenCoo - startPosition;
    Engine::Vector2 v = DragDeltaScreen;
    // Without a positive radius there is no disc to scale into: the drag gives no direction.
    if (maxDistance > 0.0f) {
        if (v.sqrMagnitude() > maxDistance * maxDistance) v = v.normalized() * maxDistance;
        dragDir = v / maxDistance;
        if (v.sqrMagnitude() > 0.0f) angle = std::atan2(dragDir.y, dragDir.x) * Engine::Mathf::Rad2Deg - 90.0f;
    } else {
        dragDir = Engine::Vector2::zero;
    }
    dragDelta = touch.currScreenCoo - lastDragPosition;
    Dragged.Invoke(dragDelta);
    lastDragPosition = touch.currScreenCoo;
}

bool HCJoystick::UiAt(Engine::Vector2 point) {
    const Engine::EventSystem* events = Engine::EventSystem::current();
    if (events == nullptr) return false;
    events->RaycastAll(point, hits);
    return !hits.empty();
}

}  // namespace HcUtils
