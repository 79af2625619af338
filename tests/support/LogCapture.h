#pragma once

// Captures the engine log for its scope and keeps it off stderr, so a test can assert what was logged.

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace TestSupport {

class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<Engine::LogEntry> Entries() const;
    [[nodiscard]] std::vector<std::string> Messages(Engine::LogType type) const;
    [[nodiscard]] std::vector<std::string> Infos() const { return Messages(Engine::LogType::Info); }
    [[nodiscard]] std::vector<std::string> Warnings() const { return Messages(Engine::LogType::Warning); }
    // Errors and exceptions together: both are failures a test may expect.
    [[nodiscard]] std::vector<std::string> Errors() const;
    [[nodiscard]] bool Contains(const std::string& fragment) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Engine::LogEntry> entries;
    int subscription = 0;
};

}  // namespace TestSupport
