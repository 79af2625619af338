#pragma once

// Base of the toolkit's frame-driven tweens. It owns the clock (elapsed time, duration, loop count,
// game or real time) and turns it into a progress value that goes 0 -> 1 -> 0 over one duration;
// subclasses apply the progress to their target. The tween's own running flag `enabled` is separate
// from the component's enabled state. Main thread only.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace HalvernTools {

class TweenInTime : public Engine::Component {
public:
    float duration = 1.0f;        // seconds of one loop
    bool startsEnabled = false;   // runs from the creation step
    float loopsCount = -1.0f;     // above 0: stops once more than loopsCount x duration seconds passed
    bool realtime = false;        // advance by real (unscaled) time instead of game time
    bool enabled = false;         // the tween's own running flag (hides the component's enabled())
    float elapsed = 0.0f;         // seconds since the tween was last switched on or off

    virtual void OnEnabledChanged() {}
    virtual void OnProgress(float progress) = 0;
    void Awake() override;
    // 0 -> 1 -> 0 over one duration; 1 for a duration of 0 or less.
    [[nodiscard]] virtual float GetProgress() const;
    void Update() override;
    virtual void Play(int newLoopsCount);
    virtual void PlayOnce();

    // Switching resets elapsed to 0, applies progress 0, then calls OnEnabledChanged. The same value
    // again changes nothing (hides the component's SetEnabled).
    void SetEnabled(bool value);
    // Applies the current progress.
    void OnProgress();
    void PlayLooped() { Play(-1); }

    // Play(newLoopsCount), then completes at the end of the first frame in which the tween is off
    // (or its object is gone).
    [[nodiscard]] Engine::Task<void> Playing(int newLoopsCount);
    [[nodiscard]] Engine::Task<void> PlayingOnce() { return Playing(1); }
};

}  // namespace HalvernTools
