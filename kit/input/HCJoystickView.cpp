/*
 * Turns the joystick's events into the placement of two UI rectangles. Awake finds the joystick
 * and connects three handlers: the start of a drag places the base and shows both views, each drag
 * step moves the knob and turns the base, and the end hides them.
 */
#include "kit/input/HCJoystickView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/UtilsScene.h"

namespace HcUtils {

bool HCJoystickView::IsDragging() const noexcept {
    const HCJoystick* stick = joystick.Get();
    return stick != nullptr && stick->ActiveTouch != nullptr;
}

void HCJoystickView::Awake() {
    rect = Engine::AsRectTransform(&transform());
    joystick = GetComponent<HCJoystick>();
    HCJoystick* stick = joystick.Get();
    if (stick == nullptr) return;
    // The joystick may outlive this view: the connections leave it when the view goes.
    dragged = stick->Dragged.Connect(this, &HCJoystickView::OnDragged);
    dragEnded = stick->DragEnded.Connect(this, &HCJoystickView::OnDragEnded);
    dragStarted = stick->DragStarted.Connect(this, &HCJoystickView::OnDragStarted);
}

void HCJoystickView::OnDragStarted(Engine::Vector2 screenPoint) {
    Engine::RectTransform* base = originView.Get();
    const Engine::RectTransform* own = rect.Get();
    if (base != nullptr && own != nullptr) {
        const auto local =
            Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, screenPoint, uiCamera.Get());
        // A point that cannot be converted puts the base at anchored position zero.
        base->SetAnchoredPosition(local.value_or(Engine::Vector2::zero));
    }
    ShowViews(true);
}

// Takes no movement argument: HCJoystick updates dragDir and angle before it raises Dragged, so
// reading them here gives this frame's values.
void HCJoystickView::OnDragged() {
    const HCJoystick* stick = joystick.Get();
    Engine::RectTransform* base = originView.Get();
    if (stick == nullptr || base == nullptr) return;
    if (Engine::RectTransform* knob = pointerView.Get()) {
        // With maxDistance 100 and dragDir (0.6, 0.8) the knob sits (60, 80) from the base.
        knob->SetAnchoredPosition(base->anchoredPosition() + stick->maxDistance * stick->dragDir);
    }
    base->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, stick->angle));
}

void HCJoystickView::OnDragEnded() { ShowViews(false); }

void HCJoystickView::ShowViews(bool value) {
    HalvernTools::Utils::SetActiveSafe(Engine::Handle<Engine::Component>(originView), value);
    HalvernTools::Utils::SetActiveSafe(Engine::Handle<Engine::Component>(pointerView), value);
}

}  // namespace HcUtils
