/*
 * Binds one log entry to a set of optional widgets and passes presses back through a callback.
 * Show stores both the entry and the callback, which OnSelected and OnCopyPressed use later.
 */
#include "debug/LogEntryView.h"

#include <utility>

#include "foundation/StringUtils.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::DebugTools {

void LogEntryView::Show(LogEntryRef entry, std::function<void(const LogEntryRef&)> selected) {
    log = std::move(entry);
    onSelected = std::move(selected);
    // A null entry still replaces log and onSelected, but the labels and the error marker keep
    // what they showed before.
    if (!log) return;
    // Show can run every frame for the same entry, so the text is assigned only when it differs.
    if (Engine::Label* label = message.Get(); label != nullptr && label->text != log->logString)
        label->text = log->logString;
    if (Engine::Label* label = stacktrace.Get(); label != nullptr && label->text != log->stackTrace)
        label->text = log->stackTrace;
    Utils::SetActiveSafe(generalErrorParent, LogsCapturer::IsError(log->type) || log->type == LogType::Assert);
}

void LogEntryView::SetSelected(bool selected) { Utils::SetActiveSafe(selectedParent, selected); }

void LogEntryView::OnSelected() {
    if (onSelected) onSelected(log);
}

void LogEntryView::OnCopyPressed() {
    if (log) StringUtils::CopyToClipboard(log->ToString());
}

}  // namespace HalvernTools::DebugTools
