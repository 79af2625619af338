#pragma once

// Tweens: a float moved from a start value to an end value over a duration of engine time.
//
// Tweens belong to the running engine: its runner (TweenRunner.h) advances each tween every frame,
// right after the early systems (the UI event system) and before any fixed or frame step, by the
// frame's scaled delta, so tweens stand still while the game is paused (time scale 0) and vanish
// with their runtime. Progress is eased with the default curve, ease-out quadratic:
// eased = t * (2 - t) for the linear progress t from 0 to 1; SetEase picks another curve. A tween
// plays one pass unless SetLoops asks for more (see LoopType).
//
// Rules callers can rely on:
//   - a tween first advances in the frame after the one it was made in, wherever it was made (in
//     the UI phase, a frame step, a callback of another tween, or between frames); a frame with no
//     scaled time (paused) calls nothing;
//   - each frame it advances, the update callback gets the new value; on the frame it reaches its
//     duration the update callback gets exactly the end value, then the completion callback runs
//     once and the tween is gone (a duration of 0 or less completes at its first advance);
//   - Kill stops a tween where it is: no callback of it runs afterwards, not even in the frame it
//     was killed in (so it may be called from inside its own callbacks);
//   - a tween linked to an engine object is killed, without callbacks, once that object is
//     destroyed, so its callbacks never reach a dead object;
//   - an exception from a callback is logged and the tween goes on;
//   - a looping tween carries the time past the end of a pass into the next one; the completion
//     callback runs after the last pass only (never for endless loops); a tween whose duration is
//     0 or less plays one pass whatever its loops.
// Main thread only.
//
//   Engine::TweenHandle jump = Engine::Tween::Float(0.0f, 1.0f, 0.4f, [](float v) { progress = v; })
//                                  .OnComplete([] { Land(); })
//                                  .SetLink(this);

#include <functional>
#include <memory>

#include "engine/base/Handle.h"

namespace Engine {

namespace detail {
struct TweenState;
}  // namespace detail

// How progress t (0 to 1, linear in time) becomes the eased fraction of the way; every curve gives
// exactly 0 at 0 and 1 at 1.
// - OutQuad: t * (2 - t), the default;
// - Linear: t;
// - OutFlash: sin(t * pi / 2), a flash that is quick at first and fades out.
enum class Ease { OutQuad, Linear, OutFlash };

// What the passes after the first do:
// - Restart: every pass runs from `from` to `to` again;
// - Yoyo: every second pass runs back from `to` to `from` (the same curve, played backwards);
// - Incremental: every pass goes on from where the last one ended by the same step (to - from),
//   so pass k runs from from + k (to - from) to from + (k + 1) (to - from).
enum class LoopType { Restart, Yoyo, Incremental };

// The eased fraction for progress t, clamped to [0, 1].
[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;

// Refers to one tween; copies refer to the same tween. A default handle refers to none.
class TweenHandle final {
public:
    TweenHandle() noexcept = default;

    // True from creation until the tween completes or is killed (or its runtime ends).
    [[nodiscard]] bool IsActive() const noexcept;
    // Stops the tween without completing it; nothing when it is no longer active.
    void Kill() noexcept;

    // - OnComplete: the function run once when the tween reaches its end (replaces an earlier one).
    // - SetLink: kills the tween once target is destroyed (at its next advance when target is
    //   null or already gone).
    // Both do nothing on a handle that is no longer active.
    TweenHandle& OnComplete(std::function<void()> onComplete);
    TweenHandle& SetLink(Handle<Object> target);
    // - SetEase: the curve of every pass from now on.
    // - SetLoops: the number of passes in all (1 by default, and for 0; -1 or less: endless).
    // Both do nothing on a handle that is no longer active.
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);

private:
    friend class Tween;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> tween) noexcept : state(std::move(tween)) {}

    std::weak_ptr<detail::TweenState> state;
};

class Tween final {
public:
    // A tween of a float from `from` to `to` over duration seconds of scaled engine time, calling
    // onUpdate with each new value. Throws EngineError when no engine runtime is running.
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate);
};

}  // namespace Engine
