#pragma once

// The log capture: from the moment the developer panel exists, every line of the engine log of a
// captured kind (errors, exceptions, assertions and plain logs; never warnings) is kept in memory
// in arrival order, bounded per class of entry: errors (Error, Exception) and plain logs (Assert,
// Log). A full class keeps its first and its last entries (the first and last counts), so both the
// start and the end of a run are there. The list goes to the clipboard or by developer mail.
//
// Log lines may arrive on any thread (the developer mail completes off the main thread): the list
// is kept under a lock, and readers get a snapshot. Entries are shared, so a view can tell one
// entry from another with the same text. Everything else is main thread only.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/ComponentSingleton.h"
#include "services/mail/EmailSendOperation.h"

namespace HalvernTools::DebugTools {

// The log kinds, numbered as the engine's log callback reports them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

[[nodiscard]] const char* LogTypeName(LogType type) noexcept;
[[nodiscard]] LogType FromEngineLogType(Engine::LogType type) noexcept;

class LogEntry final {
public:
    std::string logString;
    std::string stackTrace;
    LogType type = LogType::Log;

    // "<kind>:<message>\n<stack trace>".
    [[nodiscard]] std::string ToString() const;
};

using LogEntryRef = std::shared_ptr<const LogEntry>;

class LogsCapturer final : public ComponentSingleton<LogsCapturer> {
public:
    std::vector<LogType> capturedTypes{LogType::Error, LogType::Exception, LogType::Assert, LogType::Log};
    // Retention of the two classes; set them on the main thread before other threads log.
    int firstLogsCount = 20;
    int lastLogsCount = 40;
    int firstErrorsCount = 10;
    int lastErrorsCount = 10;

    LogsCapturer() = default;
    ~LogsCapturer() override;
    LogsCapturer(const LogsCapturer&) = delete;
    LogsCapturer& operator=(const LogsCapturer&) = delete;

    [[nodiscard]] static bool IsError(LogType type) noexcept { return type == LogType::Error || type == LogType::Exception; }

    // The kept entries in arrival order, as they are now.
    [[nodiscard]] std::vector<LogEntryRef> capturedLogs() const;

    struct LogsText {
        std::string title;   // "<count> Logs"
        std::string body;    // per entry: kind ":" message LF, stack trace LF, LF
    };
    [[nodiscard]] LogsText GetAllLogsString() const;
    // Clipboard = the mail title of the logs' title, LF, the body.
    void CopyAllLogs() const;
    // Mails the logs to the developers: the empty text when sent, else the error text.
    [[nodiscard]] EmailSendOperation EmailLogs() const;
    void ClearLogs();

    // One line of the engine log; any thread.
    void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);

    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    mutable std::mutex mutex;
    std::vector<LogEntryRef> entries;
    int subscription = 0;
};

}  // namespace HalvernTools::DebugTools
