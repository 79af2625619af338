#include "engine/core/Time.h"

#include <cmath>

#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

TimeState& State() { return Runtime::Current().time(); }

}  // namespace

float Time::deltaTime() noexcept { return Runtime::CurrentOrNull() ? State().deltaTime : 0.0f; }
float Time::unscaledDeltaTime() noexcept { return Runtime::CurrentOrNull() ? State().unscaledDeltaTime : 0.0f; }
float Time::time() noexcept { return Runtime::CurrentOrNull() ? static_cast<float>(State().time) : 0.0f; }
double Time::timeAsDouble() noexcept { return Runtime::CurrentOrNull() ? State().time : 0.0; }
float Time::unscaledTime() noexcept {
    return Runtime::CurrentOrNull() ? static_cast<float>(State().unscaledTime) : 0.0f;
}
float Time::realtimeSinceStartup() noexcept { return unscaledTime(); }
float Time::timeScale() noexcept { return Runtime::CurrentOrNull() ? State().timeScale : 1.0f; }

void Time::SetTimeScale(float value) noexcept {
    if (Runtime::CurrentOrNull() == nullptr) return;
    State().timeScale = std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

float Time::fixedDeltaTime() noexcept { return Runtime::CurrentOrNull() ? State().fixedDeltaTime : 0.02f; }

void Time::SetFixedDeltaTime(float value) noexcept {
    if (Runtime::CurrentOrNull() == nullptr) return;
    State().fixedDeltaTime = std::isfinite(value) && value > 0.0001f ? value : 0.0001f;
}

float Time::maximumDeltaTime() noexcept {
    return Runtime::CurrentOrNull() ? State().maximumDeltaTime : TimeState{}.maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float value) noexcept {
    if (Runtime::CurrentOrNull() == nullptr) return;
    State().maximumDeltaTime = value >= 0.0001f ? value : 0.0001f;
}

int Time::frameCount() noexcept {
    return Runtime::CurrentOrNull() ? static_cast<int>(State().frameCount) : 0;
}

}  // namespace Engine
