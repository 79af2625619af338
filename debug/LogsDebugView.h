#pragma once

// The Logs page of the developer panel: the captured log as a list of rows rebuilt every frame
// from the capture (the rows follow a clear in the next frame), a detail view of the selected
// entry, the build line and a device line, and buttons to copy, mail and clear the log. The panel
// starts the capture when it builds its tabs, long before the page is first shown.
//   - The selection is an entry, not a row: as rows are reused for other entries, only the row
//     that shows the selected entry is marked.
//   - Clearing forgets the selection and empties the detail view at once.

#include <vector>

#include "debug/DebugPanelItemView.h"
#include "debug/LogEntryView.h"
#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

namespace HalvernTools::DebugTools {

class LogsDebugView final : public HVNModuleDebugPanel {
public:
    Engine::Handle<LogEntryView> rowTemplate;   // the row template ("template" in scene data)
    Engine::Handle<Engine::Transform> itemsParent;
    Engine::Handle<LogEntryView> selectedView;
    Engine::Handle<Engine::Label> buildInfo;
    Engine::Handle<Engine::Label> systemInfo;
    Engine::Handle<Engine::Label> emailingStatus;
    std::vector<Engine::Handle<LogEntryView>> views;

    [[nodiscard]] std::string module() const override { return "DEBUG_LOGS"; }
    [[nodiscard]] std::string tab() const override { return "Logs"; }
    [[nodiscard]] bool wholeTab() const override { return true; }

    void OnDebugPanelAwake() override;
    void Start() override;
    void UpdatePlaying() override;

    void CopyAllLogs();
    // Shows "sending email...", then "email sent successfully" or the mail's error text.
    void EmailLogs();
    void ClearLogs();
    // Marks the rows that show this very entry (up to the first inactive row), then shows it in
    // the detail view.
    void OnLogSelected(const LogEntryRef& log);

private:
    void ShowNoEntry();

    LogEntryRef selected;
};

}  // namespace HalvernTools::DebugTools
