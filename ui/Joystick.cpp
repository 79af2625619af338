/*
 * Turns pointer drags or keys into a stick direction. The shared state is touchIdValue: free, held
 * by the keyboard, or the id of the holding pointer; SetTouchId is its only writer. Drag events
 * and Update both feed ApplyDirection with an offset from the base, and it derives dragDir, the
 * angle and the knob's place.
 */
#include "ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools {

void Joystick::SetTouchId(int value) {
    touchIdValue = value;
    // The knob shows only while the stick is held; the base also shows on a free stick when it is
    // fixed.
    Utils::SetActiveSafe(Engine::Handle<Engine::Component>(pointerView), shown && value != noTouchId);
    Utils::SetActiveSafe(Engine::Handle<Engine::Component>(originView), shown && (value != noTouchId || isFixed));
    // Only the direction is cleared on release; angle keeps its last value.
    if (value == noTouchId) dragDir = Engine::Vector2::zero;
}

// Unlike EndDrag, this neither clears dragDelta nor invokes DragEnded.
void Joystick::SetIsMoving(bool /*value*/) { SetTouchId(noTouchId); }

// Switches on both views even when the stick is free; the next SetTouchId applies the finer
// visibility rules again.
void Joystick::Show() {
    Utils::SetActiveSafe(Engine::Handle<Engine::Component>(originView), true);
    Utils::SetActiveSafe(Engine::Handle<Engine::Component>(pointerView), true);
    shown = true;
}

void Joystick::Hide() {
    Utils::SetActiveSafe(Engine::Handle<Engine::Component>(originView), false);
    Utils::SetActiveSafe(Engine::Handle<Engine::Component>(pointerView), false);
    shown = false;
}

void Joystick::Start() {
    SetTouchId(noTouchId);
    rect = &Engine::UiSystem::EnsureRectTransform(gameObject());
}

Engine::Vector2 Joystick::LocalPoint(const Engine::PointerEventData& eventData) const {
    const Engine::RectTransform* own = rect.Get();
    // Until Start has filled rect, the object's own transform is used instead.
    if (own == nullptr) own = Engine::AsRectTransform(&transform());
    if (own == nullptr) return Engine::Vector2::zero;
    const auto local = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, eventData.position,
                                                                                        eventData.pressEventCamera());
    return local.value_or(Engine::Vector2::zero);
}

void Joystick::OnBeginDrag(Engine::PointerEventData& eventData) {
    // The first holder wins: a second pointer is ignored, and so is one that arrives while keys
    // hold the stick.
    if (touchIdValue != noTouchId) return;
    SetTouchId(eventData.pointerId);
    if (!isFixed) {
        if (Engine::RectTransform* base = originView.Get()) base->SetAnchoredPosition(LocalPoint(eventData));
    }
    lastDragPosition = eventData.position;
}

void Joystick::OnDrag(Engine::PointerEventData& eventData) {
    // The isDragging test also rejects an event whose id happens to equal one of the two reserved
    // values.
    if (eventData.pointerId != touchIdValue || !isDragging()) return;
    const Engine::RectTransform* base = originView.Get();
    const Engine::Vector2 origin = base != nullptr ? base->anchoredPosition() : Engine::Vector2::zero;
    ApplyDirection(LocalPoint(eventData) - origin);
    dragDelta = eventData.position - lastDragPosition;
    Dragged.Invoke(dragDelta);
    // Updated after Dragged is invoked, so handlers still see the previous position here.
    lastDragPosition = eventData.position;
}

void Joystick::OnEndDrag(Engine::PointerEventData& eventData) {
    if (eventData.pointerId == touchIdValue && isDragging()) EndDrag();
}

void Joystick::EndDrag() {
    SetTouchId(noTouchId);
    dragDelta = Engine::Vector2::zero;
    DragEnded.Invoke();
}

void Joystick::OnDisable() {
    // Without this a stick disabled while held would keep its holder and refuse new pointers.
    if (isMoving()) EndDrag();
}

void Joystick::ApplyDirection(Engine::Vector2 value) {
    const bool moved = value.x != 0.0f || value.y != 0.0f;
    Engine::Vector2 shortened = value;
    // Cuts the offset to maxDistance but keeps its direction. With maxDistance 100, an offset of
    // (300, 400) has length 500 and becomes (60, 80), so dragDir is (0.6, 0.8) and angle about
    // -36.9.
    if (shortened.Magnitude() > maxDistance) shortened = shortened.normalized() * maxDistance;
    dragDir = maxDistance > 0.0f ? shortened / maxDistance : Engine::Vector2::zero;
    // A zero offset keeps the last angle, since atan2 of two zeros would swing the base to -90.
    // Down-left gives -225, not 135, because the result is not wrapped.
    if (moved) angle = std::atan2(dragDir.y, dragDir.x) * Engine::Mathf::Rad2Deg - 90.0f;
    Engine::RectTransform* base = originView.Get();
    const Engine::Vector2 origin = base != nullptr ? base->anchoredPosition() : Engine::Vector2::zero;
    if (Engine::RectTransform* knob = pointerView.Get()) knob->SetAnchoredPosition(origin + dragDir * maxDistance);
    if (base != nullptr) base->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void Joystick::Update() {
    if (!keyboard || (touchIdValue != noTouchId && touchIdValue != keyboardTouchId)) return;
    using Engine::Input;
    using Engine::KeyCode;
    const bool up = Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W);
    const bool down = Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S);
    const bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
    const bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    const Engine::Vector2 keys{static_cast<float>(right) - static_cast<float>(left),
                               static_cast<float>(up) - static_cast<float>(down)};
    // Up and right together give (100, 100) at maxDistance 100, which ApplyDirection shortens to a
    // dragDir of about (0.71, 0.71), so diagonals are no stronger than straight moves.
    ApplyDirection(keys * maxDistance);
    // Opposite keys cancel to a zero direction but still hold the stick; with no key down it is
    // freed.
    SetTouchId(up || down || left || right ? keyboardTouchId : noTouchId);
}

}  // namespace HalvernTools
