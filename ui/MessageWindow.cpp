/*
 * Show settles on a template, asks the window registry for a window based on it, writes the text
 * and shows it; a missing template or window ends in ToolkitError.
 */
#include "ui/MessageWindow.h"

#include "engine/scene/ResourceService.h"
#include "engine/ui/Label.h"
#include "foundation/Errors.h"

namespace HalvernTools {

void MessageWindow::Show(const std::string& messageText, MessageWindow* templateWindow) {
    if (templateWindow == nullptr) {
        templateWindow = Engine::Resources::Load<MessageWindow>("MessageWindow");
        if (templateWindow == nullptr) {
            throw ToolkitError(
                "MessageWindow: the packaged template \"MessageWindow\" is missing or holds no message window");
        }
    }
    MessageWindow* window = Windows::Require().Get<MessageWindow>(templateWindow, false);
    if (window == nullptr) throw ToolkitError("MessageWindow: no message window can be made");
    // Set before the window is shown; a window without a label still opens.
    if (Engine::Label* label = window->message.Get()) label->text = messageText;
    window->SetShown(true);
}

}  // namespace HalvernTools
