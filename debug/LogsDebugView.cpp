/*
 * Shows the capture's snapshot through reusable rows and keeps the selected entry. UpdatePlaying
 * binds the rows anew each frame, and a row press comes back through its callback to
 * OnLogSelected, which updates the marks and the detail view without waiting for the next frame.
 */
#include "debug/LogsDebugView.h"

#include "engine/platform/Application.h"
#include "foundation/BuildMode.h"
#include "foundation/UtilsTemplates.h"

namespace HalvernTools::DebugTools {

void LogsDebugView::OnDebugPanelAwake() { (void)LogsCapturer::EnsureExists(); }

void LogsDebugView::ShowNoEntry() {
    // An empty entry is used instead of null because Show returns early on null and would leave
    // the old text; its default kind, Log, also hides the error marker.
    if (LogEntryView* detail = selectedView.Get()) detail->Show(std::make_shared<const LogEntry>(), nullptr);
}

void LogsDebugView::Start() {
    ShowNoEntry();
    if (LogEntryView* row = rowTemplate.Get()) row->gameObject().SetActive(false);
    if (Engine::Label* label = buildInfo.Get()) label->text = BuildInfoManager::buildInfo();
    if (Engine::Label* label = systemInfo.Get()) {
        label->text = Engine::Application::deviceModel() + ", " + Engine::Application::installMode() + ", " +
                      Engine::Application::installerName();
    }
}

void LogsDebugView::UpdatePlaying() {
    LogEntryView* row = rowTemplate.Get();
    if (row == nullptr) return;
    const std::vector<LogEntryRef> logs = LogsCapturer::EnsureExists().capturedLogs();
    // Rows store the callback beyond this call, so it holds a handle and looks the page up again
    // when pressed.
    const Engine::Handle<LogsDebugView> self(this);
    Utils::UpdateTemplatesList<LogEntryView>(views, logs, *row, itemsParent.Get(),
                                             [this, self](const LogEntryRef& entry, LogEntryView& view) {
                                                 view.Show(entry, [self](const LogEntryRef& chosen) {
                                                     if (LogsDebugView* page = self.Get()) page->OnLogSelected(chosen);
                                                 });
                                                 // Compares pointers, not text, so two entries with
                                                 // equal messages are not both marked. The null test
                                                 // keeps a row from matching when nothing is
                                                 // selected.
                                                 view.SetSelected(selected != nullptr && entry == selected);
                                             });
}

void LogsDebugView::CopyAllLogs() { LogsCapturer::EnsureExists().CopyAllLogs(); }

void LogsDebugView::EmailLogs() {
    if (Engine::Label* label = emailingStatus.Get()) label->text = "sending email...";
    // The result may arrive after the page is gone, so the callback captures the label's handle
    // rather than this.
    const Engine::Handle<Engine::Label> status = emailingStatus;
    LogsCapturer::EnsureExists().EmailLogs().Then([status](const std::string& result) {
        if (Engine::Label* label = status.Get()) label->text = result.empty() ? "email sent successfully" : result;
    });
}

void LogsDebugView::ClearLogs() {
    LogsCapturer::EnsureExists().ClearLogs();
    // Entries are shared, so a selection kept here would hold the cleared entry in memory.
    selected = nullptr;
    for (const auto& view : views) {
        if (LogEntryView* shown = view.Get()) shown->SetSelected(false);
    }
    ShowNoEntry();
}

void LogsDebugView::OnLogSelected(const LogEntryRef& log) {
    selected = log;
    for (const auto& view : views) {
        LogEntryView* row = view.Get();
        if (row == nullptr || !row->gameObject().activeSelf()) break;
        row->SetSelected(row->log == log);
    }
    // The detail view gets no callback, so its own OnSelected reports nothing.
    if (LogEntryView* detail = selectedView.Get()) detail->Show(log, nullptr);
}

}  // namespace HalvernTools::DebugTools
