#pragma once

// A window that tells players about a new version: a title and the what's-new text. It has no
// behaviour of its own, and the running game never opens it.

#include <string>

#include "engine/base/Handle.h"
#include "engine/ui/Fwd.h"
#include "foundation/SettingsScriptable.h"
#include "ui/Window.h"
#include "ui/WindowTemplateSettings.h"

namespace HalvernTools::ECSGame::DataMigration {

class NewVersionWindow final : public Window {
public:
    Engine::Handle<Engine::Label> title;
    Engine::Handle<Engine::Label> whatsNew;
};

// The module's holder of the what's-new window template.
class WhatsNewTemplate final : public SettingsScriptable<WhatsNewTemplate>,
                               public WindowTemplateSettings<NewVersionWindow> {
public:
    [[nodiscard]] std::string title() const override { return "What's new window"; }
    [[nodiscard]] std::string defaultPath() const override { return "ECSGame/ECS_SAVE_MIGRATION/NewVersionWindow"; }
};

}  // namespace HalvernTools::ECSGame::DataMigration
