/*
 * Fills in the dialog's texts, skipping a label that is not set, then waits for the dialog to go
 * away and returns its answer.
 */
#include "ui/ShareNativeWindow.h"

#include "engine/ui/Label.h"

namespace HalvernTools {

Engine::Task<bool> ShareNativeWindow::Show(std::string titleText, std::string bodyText) {
    ShareNativeWindow& dialog = ShowAs<ShareNativeWindow>("ShareNativeWindow");
    if (Engine::Label* label = dialog.title.Get()) label->text = std::move(titleText);
    if (Engine::Label* label = dialog.text.Get()) label->text = std::move(bodyText);
    co_return co_await AwaitAnswer(dialog);
}

void ShareNativeWindow::OnOkSuccessPressed() {
    // Must come before Close, since the waiting Show reports this flag once the dialog is gone.
    success = true;
    Close();
}

}  // namespace HalvernTools
