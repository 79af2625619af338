/*
 * Gets the settings window from the window registry, using the template in the settings asset, and
 * shows it; the template's default path is built here too.
 */
#include "services/settings/SettingsWindow.h"

#include "engine/base/Log.h"
#include "foundation/HVNGameRoot.h"
#include "services/settings/SettingsModuleSettings.h"
#include "ui/Windows.h"

namespace HalvernTools {

std::string SettingsWindowTemplateSettings::defaultPath() const {
    return std::string(HalvernManager::MainPluginFolder) + "/Settings/Windows/SettingsWindow.json";
}

// Defined here because the header only forward-declares SettingsModuleSettings, and calling
// instance() needs the full class.
SettingsModuleSettings& SettingsWindow::settings() { return SettingsModuleSettings::instance(); }

SettingsWindow* SettingsWindow::Show() {
    SettingsWindow* window = Windows::Require().Get<SettingsWindow>(settings().window.windowTemplate.Get(), true);
    if (window == nullptr) {
        Engine::Log::Error("SettingsWindow: no settings window and no template for it in SettingsModuleSettings");
        return nullptr;
    }
    // Runs for a reused window as well as a new one, so a hidden window comes back.
    window->SetShown(true);
    return window;
}

}  // namespace HalvernTools
