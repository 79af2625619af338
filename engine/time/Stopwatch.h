#pragma once

// Measures elapsed real time on the monotonic clock (never jumps with wall-clock changes), in 100-ns
// ticks. Starts stopped; elapsed time adds up over Start/Stop pairs.

#include <cstdint>

namespace Engine {

class Stopwatch final {
public:
    [[nodiscard]] static Stopwatch StartNew();
    // The monotonic clock's current reading in 100-ns ticks (arbitrary origin).
    [[nodiscard]] static std::int64_t GetTimestampTicks() noexcept;

    void Start() noexcept;     // no effect while running
    void Stop() noexcept;      // no effect while stopped
    void Reset() noexcept;     // stopped, elapsed 0
    void Restart() noexcept;   // elapsed 0, running

    [[nodiscard]] bool IsRunning() const noexcept { return isRunning; }
    [[nodiscard]] std::int64_t ElapsedTicks() const noexcept;
    [[nodiscard]] std::int64_t ElapsedMilliseconds() const noexcept;
    [[nodiscard]] double ElapsedSeconds() const noexcept;

private:
    std::int64_t elapsed = 0;
    std::int64_t startedAt = 0;
    bool isRunning = false;
};

}  // namespace Engine
