#pragma once

#include "engine/base/Handle.h"
#include "engine/tasks/Task.h"
#include "ui/NativeWindow.h"

namespace HalvernTools {

// The emulated notification-permission dialog; its result is one flag for the class, as for the
// share dialog.
class AskPermissionNativeWindow : public NativeWindow {
public:
    Engine::Handle<Engine::Button> okButton;
    Engine::Handle<Engine::Button> cancelButton;
    static inline bool success = false;

    // Opens the packaged "AskPermissionNativeWindow"; completes with success once the dialog is
    // gone. Faults with ToolkitError when the template is missing.
    [[nodiscard]] static Engine::Task<bool> Show();
    void OnOkSuccessPressed();
};

}  // namespace HalvernTools
