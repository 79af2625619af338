/*
 * Connects an optional button's click to showing the settings window.
 */
#include "services/settings/OpenSettings.h"

#include "engine/ui/Button.h"
#include "services/settings/SettingsWindow.h"

namespace HalvernTools {

void OpenSettings::Awake() {
    Engine::Button* target = button.Get();
    if (target == nullptr) return;
    clicked = target->onClick.Connect(this, &OpenSettings::OnOpenSettingsPressed);
}

// The returned window is not needed; when it is nullptr, Show has already logged why.
void OpenSettings::OnOpenSettingsPressed() { (void)SettingsWindow::Show(); }

}  // namespace HalvernTools
