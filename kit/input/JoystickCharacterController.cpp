/*
 * Holds connections at two levels. The one to the controllable is made in Awake and kept until
 * OnDestroy; the ones to the joystick exist only while control is on, and SetCanControl makes and
 * drops them.
 */
#include "kit/input/JoystickCharacterController.h"

#include "engine/base/Log.h"

namespace HcUtils {

void JoystickCharacterController::Awake() {
    controllable = target.As<IControllable>();
    IControllable* steered = controllable.Get();
    if (steered == nullptr) return;
    canControlChangedId = steered->CanControlChanged().Connect(this, &JoystickCharacterController::SetCanControl);
}

void JoystickCharacterController::SetCanControl(bool value) {
    // Without this check a repeated true would connect both drag handlers again.
    if (value == _canControl) return;
    _canControl = value;
    if (!value) {
        Unsubscribe();
        return;
    }
    HCJoystick* stick = joystick();
    if (stick == nullptr) {
        Engine::Log::Warning("JoystickCharacterController: no joystick in the scene to take drags from");
        return;
    }
    subscribed = stick;
    draggedId = stick->Dragged.Connect(this, &JoystickCharacterController::OnDragged);
    dragEndedId = stick->DragEnded.Connect(this, &JoystickCharacterController::OnDragEnded);
}

void JoystickCharacterController::Unsubscribe() {
    // The handle is cleared along with the connections, so it names a joystick only while the
    // handlers are attached to it.
    draggedId.Reset();
    dragEndedId.Reset();
    subscribed.Reset();
}

void JoystickCharacterController::OnDragged(Engine::Vector2 delta) {
    IControllable* steered = controllable.Get();
    if (steered == nullptr) return;
    // For a pointer 50 pixels right of its start that moved 3 this frame, with maxDistance 100,
    // this passes (3, 0); the other branch passes (0.5, 0).
    if (relativeOffset) {
        steered->OnDragged(delta);
        return;
    }
    // The joystick that raised the drag, even when another one has become the instance since.
    if (const HCJoystick* stick = subscribed.Get()) steered->OnDragged(stick->dragDir);
}

void JoystickCharacterController::OnDragEnded() {
    if (IControllable* steered = controllable.Get()) steered->OnDragEnded();
}

void JoystickCharacterController::OnDestroy() {
    Unsubscribe();
    canControlChangedId.Reset();
}

}  // namespace HcUtils
