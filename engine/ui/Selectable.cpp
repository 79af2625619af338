/*
 * Records presses and selection as flags, works out one state from them, and fades the target
 * graphic to that state's colour. A left press asks the event system for the selection, but
 * hasSelection itself changes only in OnSelect and OnDeselect. Controls join a shared list while
 * enabled, and ApplyColorTints walks that list, so a disabled control is not tinted.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

EnabledList<Selectable> enabledSelectables;

}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Select() {
    if (EventSystem* events = EventSystem::CurrentFor(*this)) events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    const Handle<Selectable> self(this);
    // Only the selection depends on being interactable. The press is recorded either way, so a
    // control that becomes interactable while held shows Pressed.
    if (IsInteractable()) Select();
    // The selection's handlers may have destroyed the control.
    if (self) isPointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // There is no interactable check here, so a control switched off while held still drops its
    // pressed flag.
    if (eventData.button != PointerButton::Left) return;
    isPointerDown = false;
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) { hasSelection = true; }
void Selectable::OnDeselect(BaseEventData& /*eventData*/) { hasSelection = false; }

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    Color color = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Pressed: color = colors.pressedColor; break;
        case SelectionState::Selected: color = colors.selectedColor; break;
        case SelectionState::Disabled: color = colors.disabledColor; break;
    }
    return color * colors.colorMultiplier;
}

void Selectable::ApplyColorTints() {
    for (Selectable* control : enabledSelectables.Alive()) control->ApplyColorTint();
}

void Selectable::ApplyColorTint() {
    Graphic* graphic = targetGraphic.Get();
    // Colours and the target are plain fields that code may change at any time, so what was shown
    // is compared, not only the state.
    if (tinted.Get() != graphic) {
        // The graphic given up goes back to white at once, or it would keep the last tint with no
        // control looking after it.
        if (Graphic* before = tinted.Get()) before->CrossFadeColor(Color::white, 0.0f);
        tinted = graphic;
        shownColor.reset();
    }
    if (graphic == nullptr) return;
    const Color target = StateColor(currentSelectionState());
    if (shownColor && *shownColor == target) return;
    // An empty shownColor means nothing has been shown on this graphic yet, so the colour is set
    // with duration 0. Later changes fade over fadeDuration, from Normal to Pressed for instance.
    graphic->CrossFadeColor(target, shownColor ? colors.fadeDuration : 0.0f);
    shownColor = target;
}

void Selectable::Awake() {
    UiSystem::EnsureRectTransform(gameObject());
    UiSystem::EnsureInstalled();
}

void Selectable::OnEnable() { enabledSelectables.Add(this); }

void Selectable::OnDisable() {
    enabledSelectables.Remove(this);
    if (Graphic* graphic = tinted.Get()) graphic->CrossFadeColor(Color::white, 0.0f);
    tinted = nullptr;
    shownColor.reset();
    isPointerDown = false;
    // The selection is given up only if this object holds it, so disabling one control leaves
    // another's selection alone.
    if (EventSystem* events = EventSystem::CurrentFor(*this);
        events != nullptr && events->currentSelectedGameObject() == &gameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
}

}  // namespace Engine
