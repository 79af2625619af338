#pragma once

// Engine time of the current frame, read through static calls as game code expects. Values
// change only between frames (and inside fixed steps, where deltaTime is fixedDeltaTime).
// Backed by the current Runtime's TimeState.
//
// A long frame (a stall: a debugger, a dragged window, a slow load) counts as at most
// maximumDeltaTime seconds of game time, so its time is not replayed as a burst of fixed steps:
//   - capped: deltaTime (the real frame time, capped, then times timeScale), time, the fixed-step
//     accumulation (so fixedTime), and everything that runs on scaled time (scaled waits, tweens,
//     delayed destroys);
//   - not capped: unscaledDeltaTime, unscaledTime and realtimeSinceStartup follow the wall clock,
//     and so do real-time waits.

#include <cstdint>

namespace Engine {

// The runtime's clock state. The totals are kept in double so that long sessions never freeze.
struct TimeState {
    float deltaTime = 0.0f;            // scaled, of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;                 // scaled seconds since start, at the beginning of this frame
    double unscaledTime = 0.0;         // real seconds since start
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;   // the longest real frame time scaled time takes in
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    // Real seconds the last frame worked, from its events to its presenting, without the wait for
    // the next frame; the windowed frame loop measures it, elsewhere it stays 0.
    double lastFrameWorkTime = 0.0;
};

class Time final {
public:
    [[nodiscard]] static float deltaTime() noexcept;
    [[nodiscard]] static float unscaledDeltaTime() noexcept;
    [[nodiscard]] static float time() noexcept;
    [[nodiscard]] static double timeAsDouble() noexcept;
    [[nodiscard]] static float unscaledTime() noexcept;
    // Real seconds since start; the same clock as unscaledTime.
    [[nodiscard]] static float realtimeSinceStartup() noexcept;
    [[nodiscard]] static float timeScale() noexcept;
    static void SetTimeScale(float value) noexcept;   // below 0 (or NaN) is taken as 0
    [[nodiscard]] static float fixedDeltaTime() noexcept;
    static void SetFixedDeltaTime(float value) noexcept;   // at least 0.0001
    // Seconds; 1/3 by default. Below 0.0001 (or NaN) is taken as 0.0001.
    [[nodiscard]] static float maximumDeltaTime() noexcept;
    static void SetMaximumDeltaTime(float value) noexcept;
    [[nodiscard]] static int frameCount() noexcept;
};

}  // namespace Engine
