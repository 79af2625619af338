/*
 * Opens the dialog and waits for its answer; pressing OK sets the shared flag before the dialog
 * starts to close.
 */
#include "ui/AskPermissionNativeWindow.h"

namespace HalvernTools {

Engine::Task<bool> AskPermissionNativeWindow::Show() {
    AskPermissionNativeWindow& dialog = ShowAs<AskPermissionNativeWindow>("AskPermissionNativeWindow");
    co_return co_await AwaitAnswer(dialog);
}

void AskPermissionNativeWindow::OnOkSuccessPressed() {
    success = true;
    Close();
}

}  // namespace HalvernTools
