/*
 * Opens the dialog through the base class and discards what that returns.
 */
#include "ui/RateAppNativeWindow.h"

namespace HalvernTools {

void RateAppNativeWindow::Show() { static_cast<void>(NativeWindow::Show("RateAppNativeWindow")); }

}  // namespace HalvernTools
