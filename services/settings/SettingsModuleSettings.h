/*
 * Groups what the settings window needs from outside its code in one asset, reached through
 * instance(): SettingsWindow::Show reads the template from it, and
 * SettingsCustomization::Customize reads the fonts and sprites.
 */
#pragma once

// The settings module's settings asset: the settings window's template and the fonts and
// pictures its customisation applies.

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/ui/Font.h"
#include "foundation/SettingsScriptable.h"
#include "ui/WindowTemplateSettings.h"

namespace HalvernTools {

// The name alone is enough for the template argument below, so the window's own header is not
// included.
class SettingsWindow;

class SettingsWindowTemplateSettings final : public WindowTemplateSettings<SettingsWindow> {
public:
    [[nodiscard]] std::string title() const override { return "settings window"; }
    // Defined in SettingsWindow.cpp, which builds the path from HalvernManager's plugin folder.
    [[nodiscard]] std::string defaultPath() const override;
};

class SettingsModuleSettings final : public SettingsScriptable<SettingsModuleSettings> {
public:
    // Show takes window.windowTemplate from here.
    SettingsWindowTemplateSettings window;
    Engine::Handle<Engine::Font> headerFont;
    Engine::Handle<Engine::Font> captionFont;
    Engine::Handle<Engine::Font> infoFont;
    Engine::Handle<Engine::Sprite> windowPic;
    Engine::Handle<Engine::Sprite> crossPic;
    Engine::Handle<Engine::Sprite> onPic;
    Engine::Handle<Engine::Sprite> offPic;
    Engine::Handle<Engine::Sprite> starsPic;
};

}  // namespace HalvernTools
