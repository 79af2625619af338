/*
 * Turns a press into a change of the owner's value, then displays and reports what the owner says,
 * keeping no copy.
 */
#include "services/settings/ToggleView.h"

#include "engine/ui/Button.h"

namespace HalvernTools {

void ToggleView::Awake() {
    Engine::Button* target = button.Get();
    if (target == nullptr) return;
    clicked = target->onClick.Connect(this, &ToggleView::OnTogglePressed);
}

// Picks up changes made elsewhere while the row was inactive.
void ToggleView::OnEnable() { Refresh(); }

void ToggleView::OnTogglePressed() {
    SetValue(!value());
    Refresh();
    // Read again because SetValue may have no effect: SoundSettingsView stays off, so its
    // listeners get false.
    onValueChanged.Invoke(value());
}

void ToggleView::Refresh() {
    const bool on = value();
    if (Engine::GameObject* shownOn = onParent.Get()) shownOn->SetActive(on);
    if (Engine::GameObject* shownOff = offParent.Get()) shownOff->SetActive(!on);
}

}  // namespace HalvernTools
