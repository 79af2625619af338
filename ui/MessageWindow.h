#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/ui/Fwd.h"
#include "ui/Window.h"

namespace HalvernTools {

// A popup with a message and an OK button (bound to OnClosePressed by its template).
class MessageWindow : public Window {
public:
    Engine::Handle<Engine::Label> message;

    // Shows the registry's window of exactly this class with the text, made from templateWindow
    // (by default the packaged "MessageWindow") on first use. Does not wait. Throws ToolkitError
    // when no window can be had.
    static void Show(const std::string& messageText, MessageWindow* templateWindow = nullptr);
};

}  // namespace HalvernTools
