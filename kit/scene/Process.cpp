/*
 * Steps a hand-driven timer and derives its progress curves from elapsed and duration.
 */
#include "kit/scene/Process.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace HcUtils {

void Process::Start(float newDuration) {
    elapsed = 0.0f;
    duration = newDuration;
    isGoing = true;
}

void Process::OnUpdate(float deltaTime) {
    // The last step may overshoot: with duration 1 and steps of 0.4, elapsed stops at 1.2, which
    // isFinished needs, as it tests for strictly greater.
    if (elapsed <= duration) elapsed += deltaTime;
}

float Process::progress() const noexcept { return elapsed / (duration == 0.0f ? 1.0f : duration); }

float Process::smoothProgress() const noexcept { return Engine::Mathf::SmoothStep(0.0f, 1.0f, progress()); }

float Process::easeOutProgress() const noexcept { return std::sin(progress() * Engine::Mathf::PI / 2.0f); }

bool Process::StopIsFinished() {
    if (!isFinished()) return false;
    elapsed = 0.0f;
    isGoing = false;
    return true;
}

void Process::StopProcess() {
    elapsed = 0.0f;
    isGoing = false;
}

}  // namespace HcUtils
