/*
 * Turns each logging call into one entry, passes it to the subscribers in order, and prints it to
 * stderr unless one of them is silencing. The printf-style calls meet in WriteFormatted, which
 * builds the text for Write; the exception calls go to Write directly. The subscriber list and id
 * counter are shared behind one mutex that Write holds through the callbacks, so a callback must
 * not log, subscribe or unsubscribe.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct SubscriberEntry {
    int id;
    Log::Subscriber callback;
    bool silencing;
};

struct LogState {
    std::mutex mutex;
    std::vector<SubscriberEntry> subscribers;
    int nextId = 1;
};

LogState& State() {
    static LogState state;   // The log must work before and after every other service.
    return state;
}

}  // namespace

void Log::Info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteFormatted(LogType::Info, format, args);
    va_end(args);
}

void Log::Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteFormatted(LogType::Warning, format, args);
    va_end(args);
}

void Log::Error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteFormatted(LogType::Error, format, args);
    va_end(args);
}

void Log::Assert(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteFormatted(LogType::Assert, format, args);
    va_end(args);
}

void Log::WriteFormatted(LogType type, const char* format, va_list args) {
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A format error gives a negative length and so an empty message, which is still written.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0u, '\0');
    if (length > 0) {
        // The extra byte is for the terminator: "hp 42" has 5 characters and needs 6.
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    Write(type, text);
}

void Log::Exception(const std::exception& error) { Write(LogType::Exception, error.what()); }

void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

void Log::Write(LogType type, std::string_view message) {
    LogState& state = State();
    const LogEntry entry{type, std::string(message)};
    std::lock_guard lock(state.mutex);
    bool silenced = false;
    for (const SubscriberEntry& subscriber : state.subscribers) {
        // A silencing subscriber stops only stderr; the others still get the entry.
        silenced = silenced || subscriber.silencing;
        subscriber.callback(entry);
    }
    if (!silenced) {
        std::fprintf(stderr, "[%s] %s\n", TypeName(type), entry.message.c_str());
    }
}

int Log::Subscribe(Subscriber subscriber, bool silencing) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.subscribers.push_back({id, std::move(subscriber), silencing});
    return id;
}

void Log::Unsubscribe(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing.
    std::erase_if(state.subscribers, [id](const SubscriberEntry& entry) { return entry.id == id; });
}

const char* Log::TypeName(LogType type) noexcept {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
        case LogType::Assert: return "assert";
    }
    return "?";
}

}  // namespace Engine
