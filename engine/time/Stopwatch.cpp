/*
 * Adds up finished runs in one total and keeps the start reading of the open run apart. A read
 * combines the two without changing either, so it can come at any moment, running or stopped.
 */
#include "engine/time/Stopwatch.h"

#include <chrono>

#include "engine/time/DateTime.h"

namespace Engine {

Stopwatch Stopwatch::StartNew() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

std::int64_t Stopwatch::GetTimestampTicks() noexcept {
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceStart)
        .count();
}

void Stopwatch::Start() noexcept {
    if (isRunning) return;
    startedAt = GetTimestampTicks();
    isRunning = true;
}

void Stopwatch::Stop() noexcept {
    if (!isRunning) return;
    // Runs of 300 and 200 ticks with a pause between them give 500; the pause is never counted.
    elapsed += GetTimestampTicks() - startedAt;
    isRunning = false;
}

void Stopwatch::Reset() noexcept {
    // startedAt may stay stale, because it is read only while running and Start sets it first.
    elapsed = 0;
    isRunning = false;
}

void Stopwatch::Restart() noexcept {
    elapsed = 0;
    startedAt = GetTimestampTicks();
    isRunning = true;
}

std::int64_t Stopwatch::ElapsedTicks() const noexcept {
    return isRunning ? elapsed + (GetTimestampTicks() - startedAt) : elapsed;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const noexcept { return ElapsedTicks() / TicksPerMillisecond; }

double Stopwatch::ElapsedSeconds() const noexcept { return TicksToSeconds(ElapsedTicks()); }

}  // namespace Engine
