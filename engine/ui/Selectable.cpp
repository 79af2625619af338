#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    isPointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown = false;
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) { hasSelection = true; }
void Selectable::OnDeselect(BaseEventData& /*eventData*/) { hasSelection = false; }

void Selectable::Awake() {
    UiSystem::EnsureRectTransform(gameObject());
    UiSystem::EnsureInstalled();
}

void Selectable::OnDisable() {
    isPointerDown = false;
    if (EventSystem* events = EventSystem::current(); events != nullptr && events->currentSelectedGameObject() == &gameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
}

}  // namespace Engine
