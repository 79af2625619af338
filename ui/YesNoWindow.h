#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Fwd.h"
#include "ui/Window.h"

namespace HalvernTools {

// A popup with a question that the caller awaits: true for yes, false for no. Closing it any
// other way gives the last answer given.
class YesNoWindow : public Window {
public:
    Engine::Handle<Engine::Label> question;
    bool yes = false;   // the last answer given

    // Shows the registry's window of exactly this class (a copy of templateWindow when there is
    // none) and completes once it is hidden. Faults with ToolkitError when there is neither a
    // window nor a template; a window destroyed while open answers false.
    [[nodiscard]] static Engine::Task<bool> Show(std::string questionText, YesNoWindow* templateWindow);
    // Bound to the template's buttons.
    void OnYesPressed();
    void OnNoPressed();
};

}  // namespace HalvernTools
