#include "services/settings/OpenSettings.h"

#include "engine/ui/Button.h"
#include "services/settings/SettingsWindow.h"

namespace HalvernTools {

void OpenSettings::Awake() {
    Engine::Button* target = button.Get();
    if (target == nullptr) return;
    target->onClick.AddListener([self = Engine::Handle<OpenSettings>(this)] {
        if (OpenSettings* alive = self.Get()) alive->OnOpenSettingsPressed();
    });
}

void OpenSettings::OnOpenSettingsPressed() { (void)SettingsWindow::Show(); }

}  // namespace HalvernTools
