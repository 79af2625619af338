#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/tasks/Task.h"
#include "ui/NativeWindow.h"

namespace HalvernTools {

// The emulated share sheet. Its result lives in one flag for the class: two dialogs open at once
// share it (the last one opened resets it, an OK on either sets it).
class ShareNativeWindow : public NativeWindow {
public:
    Engine::Handle<Engine::Button> okButton;
    Engine::Handle<Engine::Button> cancelButton;
    Engine::Handle<Engine::Label> title;
    Engine::Handle<Engine::Label> text;
    static inline bool success = false;

    // Opens the packaged "ShareNativeWindow" with the texts; completes with success once the
    // dialog is gone. Faults with ToolkitError when the template is missing.
    [[nodiscard]] static Engine::Task<bool> Show(std::string titleText, std::string bodyText);
    void OnOkSuccessPressed();
};

}  // namespace HalvernTools
