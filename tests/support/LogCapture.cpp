/*
 * Keeps a copy of each log entry delivered during the object's lifetime, in arrival order, until
 * Clear drops them; one mutex covers the log callback and the readers, which return copies that a
 * later Clear cannot change.
 */
#include "support/LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture() {
    subscription = Engine::Log::Subscribe(
        [this](const Engine::LogEntry& entry) {
            std::lock_guard lock(mutex);
            entries.push_back(entry);
        },
        true);
}

// Unsubscribing comes before the members are destroyed, because the callback holds this and writes
// to entries.
LogCapture::~LogCapture() { Engine::Log::Unsubscribe(subscription); }

std::vector<Engine::LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

std::vector<std::string> LogCapture::Messages(Engine::LogType type) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> result;
    for (const Engine::LogEntry& entry : entries) {
        // Exact match: asking for Error leaves out Exception entries, which Errors includes.
        if (entry.type == type) result.push_back(entry.message);
    }
    return result;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> result;
    for (const Engine::LogEntry& entry : entries) {
        if (entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception) {
            result.push_back(entry.message);
        }
    }
    return result;
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(mutex);
    for (const Engine::LogEntry& entry : entries) {
        // Case-sensitive and over all log types; an empty fragment matches once any entry exists.
        if (entry.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace TestSupport
