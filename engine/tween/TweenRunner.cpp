#include "engine/tween/TweenRunner.h"

#include <utility>

#include "engine/core/Guarded.h"
#include "engine/core/Object.h"

namespace Engine {

void TweenRunner::Advance(float delta, std::int64_t frameCount) {
    // Tweens made by callbacks during this pass land past `count`; they are of this frame anyway.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenState> tween = tweens[i];
        if (tween->finished || tween->madeInFrame >= frameCount) continue;
        if (tween->linked && !tween->link) {
            tween->finished = true;
            continue;
        }
        if (!(delta > 0.0f)) continue;
        Step(*tween, delta);
    }
    std::erase_if(tweens, [](const std::shared_ptr<detail::TweenState>& tween) { return tween->finished; });
}

void TweenRunner::Step(detail::TweenState& tween, float delta) {
    tween.elapsed += delta;
    bool done = !(tween.duration > 0.0f);
    if (!done) {
        while (tween.elapsed >= tween.duration && (tween.loops < 0 || tween.pass + 1 < tween.loops)) {
            tween.elapsed -= tween.duration;
            ++tween.pass;
        }
        done = tween.elapsed >= tween.duration;
    }
    const float value =
        done && tween.pass == 0 ? tween.to : Sample(tween, done ? 1.0f : tween.elapsed / tween.duration);
    if (tween.onUpdate) Guarded(nullptr, "tween update", [&] { tween.onUpdate(value); });
    // The update may have destroyed what the tween is linked to: the completion, which would reach
    // it, does not run then.
    if (tween.linked && !tween.link) tween.finished = true;
    if (!done || tween.finished) return;
    tween.finished = true;
    // Moved out first: the callback may drop the last handle, or make new tweens.
    const std::function<void()> complete = std::move(tween.onComplete);
    if (complete) Guarded(nullptr, "tween completion", complete);
}

float TweenRunner::Sample(const detail::TweenState& tween, float t) {
    const float step = tween.to - tween.from;
    if (tween.loopType == LoopType::Yoyo && tween.pass % 2 == 1) t = 1.0f - t;
    float start = tween.from;
    if (tween.loopType == LoopType::Incremental) start += static_cast<float>(tween.pass) * step;
    return start + step * Evaluate(tween.ease, t);
}

}  // namespace Engine
