#pragma once

// A timed process: a value that runs from 0 to a duration at a speed, can be paused, and can keep
// running while the app is away. The framework keeps it as an entity component (saved with the
// world, advanced by DurableProcessSystem) and derives processes from one another
// (ECSGame/DurableProcess.h); sprite-frame animations read the same value. It lives here, with its
// pure members only, so that every layer can use it.

namespace HalvernTools::ECSGame {

namespace detail {
// Below lo gives lo, else above hi gives hi (so lo wins when lo > hi; NaN stays NaN).
[[nodiscard]] constexpr float ClampProcessValue(float value, float lo, float hi) noexcept {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
}  // namespace detail

// Component; the fields are saved in this order. All zero is a valid process running at speed 1.
struct DurableProcess {
    float elapsed = 0.0f;        // seconds run so far
    float duration = 0.0f;       // seconds
    bool paused = false;         // while set the process does not advance
    float _speedMinus1 = 0.0f;   // speed - 1
    bool ticksOffline = false;   // whether offline seconds advance it

    [[nodiscard]] float speed() const noexcept { return _speedMinus1 + 1.0f; }
    void SetSpeed(float value) noexcept { _speedMinus1 = value - 1.0f; }
    [[nodiscard]] float remaining() const noexcept { return duration - elapsed; }
    // elapsed / duration clamped to [0, 1].
    [[nodiscard]] float progress() const noexcept { return detail::ClampProcessValue(elapsed / duration, 0.0f, 1.0f); }
    void SetProgress(float value) noexcept { elapsed = detail::ClampProcessValue(duration * value, 0.0f, duration); }
    [[nodiscard]] bool finished() const noexcept { return elapsed >= duration; }

    // Not paused, speed 1.
    [[nodiscard]] static DurableProcess Create(float duration, float elapsed = 0.0f,
                                               bool ticksOffline = false) noexcept {
        DurableProcess process;
        process.duration = duration;
        process.elapsed = elapsed;
        process.ticksOffline = ticksOffline;
        return process;
    }
};

}  // namespace HalvernTools::ECSGame
