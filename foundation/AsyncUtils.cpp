/*
 * Runs delayed actions and timed waits as coroutines on the engine's frame scheduler. The
 * fire-and-forget entry points differ only in the wait they name: each starts RunAfter detached,
 * which waits and then calls the action. SecondsWithProgress instead sums the scheduler's
 * per-frame deltas itself, so that it can report between frames.
 */
#include "foundation/AsyncUtils.h"

#include <utility>

#include "engine/base/Errors.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/FrameScheduler.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "foundation/HVNGameRoot.h"

namespace HalvernTools {
namespace {

enum class Wait { ScaledSeconds, RealSeconds, EndOfFrame, Frames };

// The parameters are taken by value, so the coroutine owns the action across the wait, after the
// caller's own objects have gone. Callers pass 0 for a number their wait does not read.
Engine::Task<void> RunAfter(Wait wait, float seconds, int frames, std::function<void()> action) {
    switch (wait) {
        case Wait::ScaledSeconds: co_await Engine::WaitForSeconds(seconds); break;
        case Wait::RealSeconds: co_await Engine::WaitForSecondsRealtime(seconds); break;
        case Wait::EndOfFrame: co_await Engine::WaitForEndOfFrame(); break;
        case Wait::Frames: co_await AsyncUtils::FramesCount(frames); break;
    }
    if (action) action();
}

}  // namespace

Engine::Task<void> AsyncUtils::SecondsWithProgress(float duration, std::function<void(float)> onProgress,
                                                   bool realTime) {
    if (!onProgress) throw ArgumentError("AsyncUtils.SecondsWithProgress: onProgress is none");
    float elapsed = 0.0f;
    // With duration 2 and deltas of 0.5 the loop reports 0, 0.25, 0.5 and 0.75. A duration of 0 or
    // less never enters it, so the division cannot meet a zero.
    while (elapsed < duration) {
        onProgress(elapsed / duration);
        // Adding the frame's delta after its end is the same sum as adding it before the wait:
        // the scheduler has the frame's deltas from its wait step, which comes first.
        co_await Engine::WaitForEndOfFrame();
        const Engine::FrameScheduler* scheduler = Engine::FrameScheduler::Current();
        if (scheduler == nullptr) throw Engine::EngineError("AsyncUtils.SecondsWithProgress: no frame scheduler");
        elapsed += realTime ? scheduler->UnscaledDelta() : scheduler->ScaledDelta();
    }
    // The end is reported here as exactly 1, however far the last delta carried elapsed past
    // duration.
    onProgress(1.0f);
}

void AsyncUtils::ExecuteAfter(float duration, std::function<void()> action) {
    Engine::StartDetached(RunAfter(Wait::ScaledSeconds, duration, 0, std::move(action)));
}

void AsyncUtils::ExecuteAfterRealTime(float duration, std::function<void()> action) {
    Engine::StartDetached(RunAfter(Wait::RealSeconds, duration, 0, std::move(action)));
}

void AsyncUtils::ExecuteNextFrame(std::function<void()> action) {
    Engine::StartDetached(RunAfter(Wait::EndOfFrame, 0.0f, 0, std::move(action)));
}

void AsyncUtils::ExecuteAfterFrames(int frames, std::function<void()> action) {
    Engine::StartDetached(RunAfter(Wait::Frames, 0.0f, frames, std::move(action)));
}

Engine::Task<void> AsyncUtils::FramesCount(int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::WaitForEndOfFrame();
}

Engine::Task<void> AsyncUtils::SimulateInternetDelayIfDebug() {
    if (!BuildMode::release()) co_await Engine::WaitForSecondsRealtime(HVNSettings::instance().simulatedInternetDelay);
}

}  // namespace HalvernTools
