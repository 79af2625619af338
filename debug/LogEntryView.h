#pragma once

// One row of the Logs page, and also its detail view: shows an entry's message and stack trace,
// marks error kinds (Error, Assert, Exception) and whether the row is selected. Every element is
// optional.

#include <functional>

#include "debug/LogsCapturer.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace HalvernTools::DebugTools {

class LogEntryView final : public Engine::Component {
public:
    Engine::Handle<Engine::Label> message;
    Engine::Handle<Engine::Label> stacktrace;
    Engine::Handle<Engine::GameObject> generalErrorParent;
    Engine::Handle<Engine::GameObject> selectedParent;
    LogEntryRef log;
    std::function<void(const LogEntryRef&)> onSelected;

    void Show(LogEntryRef entry, std::function<void(const LogEntryRef&)> selected);
    void SetSelected(bool selected);
    // The row's own button: reports the entry when a callback is set.
    void OnSelected();
    // Clipboard = the entry's text form.
    void OnCopyPressed();
};

}  // namespace HalvernTools::DebugTools
