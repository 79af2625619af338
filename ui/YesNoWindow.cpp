/*
 * Shows a question window, checks it once a frame until it is hidden or destroyed, then returns
 * the answer that the button handlers left in its yes field.
 */
#include "ui/YesNoWindow.h"

#include "engine/tasks/Awaitables.h"
#include "engine/ui/Label.h"
#include "foundation/Errors.h"

namespace HalvernTools {

Engine::Task<bool> YesNoWindow::Show(std::string questionText, YesNoWindow* templateWindow) {
    YesNoWindow* found = Windows::Require().Get<YesNoWindow>(templateWindow, false);
    if (found == nullptr) throw ToolkitError("YesNoWindow: no yes/no window in the scene and no template to make one");
    if (Engine::Label* label = found->question.Get()) label->text = std::move(questionText);
    found->SetShown(true);
    // Held through a handle across the waits: the window may be destroyed while open.
    const Engine::Handle<YesNoWindow> window(found);
    while (window && window->shown()) co_await Engine::WaitForEndOfFrame();
    co_return window ? window->yes : false;
}

void YesNoWindow::OnYesPressed() {
    // Set before hiding, because the waiting Show reads yes as soon as it finds the window hidden.
    yes = true;
    SetShown(false);
}

void YesNoWindow::OnNoPressed() {
    yes = false;
    SetShown(false);
}

}  // namespace HalvernTools
