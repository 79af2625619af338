#include "kit/input/JoystickCharacterController.h"

#include "engine/base/Log.h"

namespace HcUtils {

void JoystickCharacterController::Awake() {
    controllable = target.As<IControllable>();
    IControllable* steered = controllable.Get();
    if (steered == nullptr) return;
    const Engine::Handle<JoystickCharacterController> self(this);
    canControlChangedId = steered->CanControlChanged().AddListener([self](bool value) {
        if (JoystickCharacterController* link = self.Get()) link->SetCanControl(value);
    });
}

void JoystickCharacterController::SetCanControl(bool value) {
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
    const Engine::Handle<JoystickCharacterController> self(this);
    subscribed = stick;
    draggedId = stick->Dragged.AddListener([self](Engine::Vector2 delta) {
        if (JoystickCharacterController* link = self.Get()) link->OnDragged(delta);
    });
    dragEndedId = stick->DragEnded.AddListener([self] {
        if (JoystickCharacterController* link = self.Get()) link->OnDragEnded();
    });
}

void JoystickCharacterController::Unsubscribe() {
    // Only from the joystick the handlers went to, and only while it exists.
    if (HCJoystick* stick = subscribed.Get()) {
        stick->Dragged.RemoveListener(draggedId);
        stick->DragEnded.RemoveListener(dragEndedId);
    }
    subscribed.Reset();
    draggedId = 0;
    dragEndedId = 0;
}

void JoystickCharacterController::OnDragged(Engine::Vector2 delta) {
    IControllable* steered = controllable.Get();
    if (steered == nullptr) return;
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
    if (IControllable* steered = controllable.Get()) steered->CanControlChanged().RemoveListener(canControlChangedId);
}

}  // namespace HcUtils
