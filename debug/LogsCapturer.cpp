/*
 * Collects engine log lines into a bounded list and turns that list into text for the clipboard or
 * mail. Awake subscribes to the engine log, whose calls go through HandleLog: it filters by kind,
 * appends, then trims the class that grew. The list, the kinds and the counts share one mutex, and
 * the text functions work on a copy taken under it.
 */
#include "debug/LogsCapturer.h"

#include <algorithm>
#include <cstdint>

#include "foundation/StringUtils.h"
#include "services/mail/EmailToDevs.h"

namespace HalvernTools::DebugTools {

const char* LogTypeName(LogType type) noexcept {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

LogType FromEngineLogType(Engine::LogType type) noexcept {
    switch (type) {
        case Engine::LogType::Info: return LogType::Log;
        case Engine::LogType::Warning: return LogType::Warning;
        case Engine::LogType::Error: return LogType::Error;
        case Engine::LogType::Exception: return LogType::Exception;
        case Engine::LogType::Assert: return LogType::Assert;
    }
    return LogType::Log;
}

std::string LogEntry::ToString() const { return std::string(LogTypeName(type)) + ":" + logString + "\n" + stackTrace; }

LogsCapturer::~LogsCapturer() { Unsubscribe(); }

void LogsCapturer::Awake() {
    ComponentSingleton<LogsCapturer>::Awake();
    // A duplicate never subscribes, so each line is not captured twice; its subscription stays 0
    // and Unsubscribe does nothing for it.
    if (IsDuplicate()) return;
    // The log calls subscribers under its own lock, and Unsubscribe waits for it: once this
    // component has unsubscribed (at the latest in its destructor) no call reaches it.
    subscription = Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
        HandleLog(entry.message, std::string(), FromEngineLogType(entry.type));
    });
}

void LogsCapturer::OnDestroy() {
    Unsubscribe();
    ComponentSingleton<LogsCapturer>::OnDestroy();
}

void LogsCapturer::Unsubscribe() {
    // Zero means no subscription. Resetting to it below lets both OnDestroy and the destructor
    // call this, in either case unsubscribing once.
    if (subscription == 0) return;
    Engine::Log::Unsubscribe(subscription);
    subscription = 0;
}

void LogsCapturer::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    // The engine log calls in here under its own lock, so the order is log lock first, then this
    // mutex. Code holding the mutex must not write to the engine log, or the two locks could
    // deadlock.
    std::lock_guard lock(mutex);
    if (std::find(captured.begin(), captured.end(), type) == captured.end()) return;
    entries.push_back(std::make_shared<const LogEntry>(LogEntry{message, stackTrace, type}));
    // Only the class of the new entry can have grown, so the other one needs no trim.
    TrimLocked(IsError(type));
}

void LogsCapturer::TrimLocked(bool errorClass) {
    const int first = std::max(errorClass ? firstErrors : firstLogs, 0);
    const int last = std::max(errorClass ? lastErrors : lastLogs, 0);
    // In 64 bits: a count of INT_MAX stands for "keep everything", and the sums below must not wrap.
    std::int64_t inClass = 0;
    for (const LogEntryRef& entry : entries) inClass += IsError(entry->type) == errorClass ? 1 : 0;
    // With the default plain counts of 20 and 40, the 61st plain entry gives 61 - 20 - 40 = 1. The
    // entry at class index 20 is dropped, leaving 0 to 19 and 21 to 60.
    const std::int64_t surplus = inClass - first - last;
    if (surplus <= 0) return;
    // The class keeps its head and its most recent tail: the surplus right after the head goes.
    std::int64_t seen = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (IsError(entries[i]->type) == errorClass) {
            // The index counts entries of this class only, so interleaved entries of the other
            // class neither shift the range nor get dropped.
            const std::int64_t index = seen++;
            if (index >= first && index < first + surplus) continue;
        }
        // Survivors move down in place, which keeps arrival order across both classes; the resize
        // afterwards cuts off the leftover slots.
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.resize(kept);
}

std::vector<LogType> LogsCapturer::capturedTypes() const {
    std::lock_guard lock(mutex);
    return captured;
}

void LogsCapturer::SetCapturedTypes(std::vector<LogType> types) {
    std::lock_guard lock(mutex);
    captured = std::move(types);
}

// Takes the count by reference so that it is read after the lock is held; by value, the caller
// would read it unlocked.
int LogsCapturer::Read(const int& count) const {
    std::lock_guard lock(mutex);
    return count;
}

void LogsCapturer::Change(int& count, int value, bool errorClass) {
    std::lock_guard lock(mutex);
    count = value;
    // Raising a count brings back nothing already dropped; it only lets the class grow further.
    TrimLocked(errorClass);
}

int LogsCapturer::firstLogsCount() const { return Read(firstLogs); }
int LogsCapturer::lastLogsCount() const { return Read(lastLogs); }
int LogsCapturer::firstErrorsCount() const { return Read(firstErrors); }
int LogsCapturer::lastErrorsCount() const { return Read(lastErrors); }
void LogsCapturer::SetFirstLogsCount(int count) { Change(firstLogs, count, false); }
void LogsCapturer::SetLastLogsCount(int count) { Change(lastLogs, count, false); }
void LogsCapturer::SetFirstErrorsCount(int count) { Change(firstErrors, count, true); }
void LogsCapturer::SetLastErrorsCount(int count) { Change(lastErrors, count, true); }

std::vector<LogEntryRef> LogsCapturer::capturedLogs() const {
    std::lock_guard lock(mutex);
    return entries;
}

LogsCapturer::LogsText LogsCapturer::GetAllLogsString() const {
    // One snapshot serves both title and body, so the count matches the entries listed even if
    // lines arrive meanwhile, and the text is built without holding the lock.
    const std::vector<LogEntryRef> logs = capturedLogs();
    LogsText text;
    text.title = std::to_string(logs.size()) + " Logs";
    for (const LogEntryRef& entry : logs) {
        text.body += std::string(LogTypeName(entry->type)) + ":" + entry->logString + "\n" + entry->stackTrace + "\n\n";
    }
    return text;
}

void LogsCapturer::CopyAllLogs() const {
    const LogsText text = GetAllLogsString();
    StringUtils::CopyToClipboard(EmailToDevs::GetEmailTitle(text.title) + "\n" + text.body);
}

EmailSendOperation LogsCapturer::EmailLogs() const {
    const LogsText text = GetAllLogsString();
    return EmailToDevs::Send(text.title, text.body);
}

void LogsCapturer::ClearLogs() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace HalvernTools::DebugTools
