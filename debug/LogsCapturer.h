#pragma once

// The log capture: from the moment the developer panel exists, every line of the engine log of a
// captured kind (errors, exceptions, assertions and plain logs; never warnings) is kept in memory
// in arrival order, bounded per class of entry: errors (Error, Exception) and plain logs (Assert,
// Log). A full class keeps its first and its last entries (the first and last counts), so both the
// start and the end of a run are there. The list goes to the clipboard or by developer mail.
//
// Log lines may arrive on any thread (the developer mail completes off the main thread): the list,
// the captured kinds and the retention counts are kept under one lock, so they are read and
// changed only through the calls below, and readers get a snapshot. Lowering a count trims its
// class to the new counts at once. Entries are shared, so a view can tell one entry from another
// with the same text. Everything else is main thread only.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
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
    LogsCapturer() = default;
    ~LogsCapturer() override;
    LogsCapturer(const LogsCapturer&) = delete;
    LogsCapturer& operator=(const LogsCapturer&) = delete;

    [[nodiscard]] static bool IsError(LogType type) noexcept {
        return type == LogType::Error || type == LogType::Exception;
    }

    // The kinds that are kept: Error, Exception, Assert and Log at first. A change applies from the
    // next line on.
    [[nodiscard]] std::vector<LogType> capturedTypes() const;
    void SetCapturedTypes(std::vector<LogType> types);

    // Retention: a full class keeps its first count of entries and its last count, and drops
    // those between (a negative count counts as 0). Each setter trims at once.
    [[nodiscard]] int firstLogsCount() const;
    [[nodiscard]] int lastLogsCount() const;
    [[nodiscard]] int firstErrorsCount() const;
    [[nodiscard]] int lastErrorsCount() const;
    void SetFirstLogsCount(int count);
    void SetLastLogsCount(int count);
    void SetFirstErrorsCount(int count);
    void SetLastErrorsCount(int count);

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
    int Read(const int& count) const;
    void Change(int& count, int value, bool errorClass);
    // Drops the entries of one class past its counts; the lock is held.
    void TrimLocked(bool errorClass);

    mutable std::mutex mutex;
    std::vector<LogEntryRef> entries;
    std::vector<LogType> captured{LogType::Error, LogType::Exception, LogType::Assert, LogType::Log};
    int firstLogs = 20;
    int lastLogs = 40;
    int firstErrors = 10;
    int lastErrors = 10;
    int subscription = 0;
};

}  // namespace HalvernTools::DebugTools
