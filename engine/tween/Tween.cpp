/*
 * Creates tweens, hands them to the current runner and lets callers adjust them through handles. A
 * handle holds a weak reference, so each call first locks it and does nothing if the state is gone
 * or finished. Setters return the handle itself, so calls can be chained.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Errors.h"
#include "engine/core/ObjectStore.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {

bool TweenHandle::IsActive() const noexcept {
    const auto tween = state.lock();
    return tween && !tween->finished;
}

void TweenHandle::Kill() noexcept {
    // Only marks the state and destroys no callback here, so a callback can kill its own tween
    // while it runs.
    if (const auto tween = state.lock()) tween->finished = true;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    const auto tween = state.lock();
    if (tween && !tween->finished) tween->onComplete = std::move(onComplete);
    return *this;
}

TweenHandle& TweenHandle::SetLink(Handle<Object> target) {
    const auto tween = state.lock();
    if (tween && !tween->finished) {
        tween->link = target;
        // A separate flag tells a link to a null target from no link at all.
        tween->linked = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    const auto tween = state.lock();
    if (tween && !tween->finished) tween->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    const auto tween = state.lock();
    if (tween && !tween->finished) {
        tween->loops = loops == 0 ? 1 : loops;
        tween->loopType = type;
    }
    return *this;
}

float Evaluate(Ease ease, float t) noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    // Returns the end exactly, since the rounded sine below need not give 1.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutFlash: return std::sin(t * 1.57079632679f);
        case Ease::OutQuad: break;
    }
    // Halfway in time, t = 0.5, gives 0.5 * 1.5 = 0.75 of the way.
    return t * (2.0f - t);
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenRunner* runner = TweenRunner::CurrentOrNull();
    if (runner == nullptr) throw EngineError("Tween: no engine runtime is running");
    auto tween = std::make_shared<detail::TweenState>();
    // Records the creation frame, which the rule that a tween first advances in a later frame
    // depends on.
    tween->madeInFrame = ObjectStore::Current().time().frameCount;
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    tween->onUpdate = std::move(onUpdate);
    runner->Add(tween);
    return TweenHandle(tween);
}

}  // namespace Engine
