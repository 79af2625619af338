#pragma once

// The engine log. Every facility reports through it; tests subscribe to it (see LogCapture).
// Safe to call from any thread: subscribers are called under a lock, in subscription order,
// on the thread that logged. A subscriber must not log from inside its callback.

#include <cstdarg>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Assert: a failed check that the program reports and goes on from (HT_ASSERT aborts instead).
enum class LogType { Info, Warning, Error, Exception, Assert };

struct LogEntry {
    LogType type = LogType::Info;
    std::string message;
};

class Log final {
public:
    using Subscriber = std::function<void(const LogEntry&)>;

    // printf-style; the formatted text is the entry's message.
    static void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Assert(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Text as it is, no formatting.
    static void Write(LogType type, std::string_view message);
    // An exception that reached the engine's safety net; the message is its what().
    static void Exception(const std::exception& error);
    static void Exception(std::string_view message);

    // Returns an id for Unsubscribe. While any subscriber is "silencing", nothing goes to stderr.
    static int Subscribe(Subscriber subscriber, bool silencing = false);
    static void Unsubscribe(int id);

    [[nodiscard]] static const char* TypeName(LogType type) noexcept;

private:
    static void WriteFormatted(LogType type, const char* format, va_list args);
};

}  // namespace Engine
