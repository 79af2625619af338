#include "ui/TweenInTime.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Awaitables.h"

namespace HalvernTools {

namespace {

// Holds the tween through a handle: the routine outlives the call and the tween may be destroyed.
Engine::Task<void> WaitWhileEnabled(Engine::Handle<TweenInTime> tween) {
    while (TweenInTime* alive = tween.Get()) {
        if (!alive->enabled) co_return;
        co_await Engine::WaitForEndOfFrame();
    }
}

}  // namespace

void TweenInTime::Awake() { enabled = startsEnabled; }

float TweenInTime::GetProgress() const {
    const float half = duration / 2.0f;
    // A zero (or negative) duration would divide by zero; such a tween sits at its far pose.
    if (!(half > 0.0f)) return 1.0f;
    return Engine::Mathf::PingPong(elapsed, half) / half;
}

void TweenInTime::Update() {
    if (!enabled) return;
    elapsed += realtime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    if (loopsCount > 0.0f && elapsed > loopsCount * duration) {
        SetEnabled(false);
    } else {
        OnProgress(GetProgress());
    }
}

void TweenInTime::Play(int newLoopsCount) {
    loopsCount = static_cast<float>(newLoopsCount);
    SetEnabled(true);
}

void TweenInTime::PlayOnce() { Play(1); }

void TweenInTime::SetEnabled(bool value) {
    if (value == enabled) return;
    elapsed = 0.0f;
    enabled = value;
    OnProgress(GetProgress());
    OnEnabledChanged();
}

void TweenInTime::OnProgress() { OnProgress(GetProgress()); }

Engine::Task<void> TweenInTime::Playing(int newLoopsCount) {
    Play(newLoopsCount);
    return WaitWhileEnabled(Engine::Handle<TweenInTime>(this));
}

}  // namespace HalvernTools
