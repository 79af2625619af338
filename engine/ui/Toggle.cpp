/*
 * Flips and stores the toggle's value, and passes each change through ShowGraphic so the checkmark
 * follows it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOnValue) return;
    isOnValue = value;
    // The checkmark is updated before the event is raised, so handlers already find it matching
    // the new value.
    ShowGraphic();
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOnValue = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOnValue);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* checkmark = graphic.Get()) checkmark->SetEnabled(isOnValue);
}

}  // namespace Engine
