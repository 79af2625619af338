#include <algorithm>
#include <cmath>

#include "engine/core/Guarded.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "engine/tasks/FrameScheduler.h"
#include "engine/tween/TweenRunner.h"

// The frame loop; the order of a frame is beside StepFrame in Runtime.h.

namespace Engine {

FrameStats Runtime::StepFrame(float unscaledDelta) {
    // Stepped while a runtime made inside it is current, the whole frame runs with this one
    // current again: its UI pass, tweens, routines and physics reach their own runtime's services.
    FrameStats stats;
    store.RunAtHome([&] { stats = RunFrame(unscaledDelta); });
    return stats;
}

FrameStats Runtime::RunFrame(float unscaledDelta) {
    FrameStats stats;
    if (quitDone) return stats;
    const float unscaled = std::isfinite(unscaledDelta) && unscaledDelta > 0.0f ? unscaledDelta : 0.0f;
    TimeState& t = timeState;
    // Waits begun from here on sit this frame out; those begun since the last frame ended do not.
    schedulerService->BeginFrame();
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    // A stall is not replayed: scaled time (and with it the fixed steps) takes in at most the
    // maximum delta of real time, while real time follows the clock.
    t.deltaTime = std::min(unscaled, t.maximumDeltaTime) * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;

    inputService->BeginFrame();
    systems.Compact();
    systems.Run(FramePhase::Early, "early system");
    if (!tweenService->empty()) Guarded(nullptr, "tweens", [&] { tweenService->Advance(t.deltaTime, t.frameCount); });
    store.RunStarts();
    RunFixedSteps(stats);
    store.RunStarts();
    stats.updates += store.RunStep(ComponentStep::Update);
    Guarded(nullptr, "scheduler", [&] { schedulerService->ResumeUpdateWaits(t.deltaTime, t.unscaledDeltaTime); });
    store.RunStep(ComponentStep::LateUpdate);
    Guarded(nullptr, "scheduler", [&] { schedulerService->ResumeEndOfFrame(); });
    store.RunDeferredDestroys();
    sceneService->ProcessPendingLoad();
    store.Compact();
    systems.Run(FramePhase::Late, "late system");
    return stats;
}

void Runtime::RunFixedSteps(FrameStats& stats) {
    TimeState& t = timeState;
    fixedAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    while (t.fixedDeltaTime > 0.0f && fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        ++stats.fixedSteps;
        store.RunStep(ComponentStep::FixedUpdate);
        Guarded(nullptr, "physics", [this, &t] { physicsService->Step(t.fixedDeltaTime); });
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
}

void Runtime::SetBackground(bool paused) {
    store.RunAtHome([this, paused] {
        store.RunApplicationPause(paused);
        if (paused) prefsService->Save();
    });
}

void Runtime::Quit() {
    if (quitDone) return;
    quitDone = true;
    store.RunAtHome([this] {
        store.RunApplicationQuit();
        prefsService->Save();
    });
}

}  // namespace Engine
