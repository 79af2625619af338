#pragma once

// The consent module's shell: a window without behaviour (the game's consent window derives from
// it) and the holder of its template.

#include <string>

#include "ui/Window.h"
#include "ui/WindowTemplateSettings.h"

namespace HalvernTools {

class GDPRWindow : public Window {};

class GDPRWindowTemplateSettings final : public WindowTemplateSettings<GDPRWindow> {
public:
    [[nodiscard]] std::string title() const override { return "GDPR window"; }
    [[nodiscard]] std::string defaultPath() const override;
};

}  // namespace HalvernTools
