#pragma once

// A small timer value: elapsed seconds towards a duration, advanced by hand, with its progress in
// a few shapes. A duration of 0 counts as 1 for the progress.

namespace HcUtils {

struct Process {
    float elapsed = 0.0f;
    float duration = 0.0f;
    bool isGoing = false;

    Process() = default;
    // Going when duration >= 0.
    explicit Process(float newDuration) : duration(newDuration), isGoing(newDuration >= 0.0f) {}

    // From 0 towards duration, going.
    void Start(float newDuration);
    // Adds deltaTime while elapsed <= duration (whether going or not).
    void OnUpdate(float deltaTime);
    [[nodiscard]] bool isFinished() const noexcept { return elapsed > duration; }
    // elapsed / duration, unclamped.
    [[nodiscard]] float progress() const noexcept;
    // The smooth step 3p^2 - 2p^3 of the progress clamped to 0..1.
    [[nodiscard]] float smoothProgress() const noexcept;
    // sin(progress * pi / 2), unclamped.
    [[nodiscard]] float easeOutProgress() const noexcept;
    // When finished: back to 0, not going, and true; otherwise false.
    bool StopIsFinished();
    void StopProcess();
};

}  // namespace HcUtils
