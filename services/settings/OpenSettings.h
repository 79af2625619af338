#pragma once

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

// A button that opens the settings window.
class OpenSettings : public Engine::Component {
public:
    Engine::Handle<Engine::Button> button;   // may be unset

    // When button is set, its click calls OnOpenSettingsPressed.
    void Awake() override;
    // SettingsWindow::Show.
    virtual void OnOpenSettingsPressed();

private:
    Engine::Connection clicked;
};

}  // namespace HalvernTools
