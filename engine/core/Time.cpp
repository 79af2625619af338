/*
 * Answers static time queries from the TimeState of the current object store, looked up anew on
 * every call. With no current store the getters return fixed defaults and the setters do nothing.
 * The clock is not advanced here; just its settings can be changed.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/ObjectStore.h"

namespace Engine {
namespace {

// Callers check CurrentOrNull first, so this runs with a store present.
TimeState& State() { return ObjectStore::Current().time(); }

}  // namespace

float Time::deltaTime() noexcept { return ObjectStore::CurrentOrNull() ? State().deltaTime : 0.0f; }
float Time::unscaledDeltaTime() noexcept { return ObjectStore::CurrentOrNull() ? State().unscaledDeltaTime : 0.0f; }
// Float steps grow with the total: past 131072 seconds they are 1/64 second wide, while
// timeAsDouble keeps the full value.
float Time::time() noexcept { return ObjectStore::CurrentOrNull() ? static_cast<float>(State().time) : 0.0f; }
double Time::timeAsDouble() noexcept { return ObjectStore::CurrentOrNull() ? State().time : 0.0; }
float Time::unscaledTime() noexcept {
    return ObjectStore::CurrentOrNull() ? static_cast<float>(State().unscaledTime) : 0.0f;
}
float Time::realtimeSinceStartup() noexcept { return unscaledTime(); }
float Time::timeScale() noexcept { return ObjectStore::CurrentOrNull() ? State().timeScale : 1.0f; }

void Time::SetTimeScale(float value) noexcept {
    if (ObjectStore::CurrentOrNull() == nullptr) return;
    // Infinity fails the test as well and gives 0.
    State().timeScale = std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

float Time::fixedDeltaTime() noexcept { return ObjectStore::CurrentOrNull() ? State().fixedDeltaTime : 0.02f; }

void Time::SetFixedDeltaTime(float value) noexcept {
    if (ObjectStore::CurrentOrNull() == nullptr) return;
    State().fixedDeltaTime = std::isfinite(value) && value > 0.0001f ? value : 0.0001f;
}

float Time::maximumDeltaTime() noexcept {
    return ObjectStore::CurrentOrNull() ? State().maximumDeltaTime : TimeState{}.maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float value) noexcept {
    if (ObjectStore::CurrentOrNull() == nullptr) return;
    // NaN fails the comparison and gives the minimum; infinity passes, unlike in
    // SetFixedDeltaTime.
    State().maximumDeltaTime = value >= 0.0001f ? value : 0.0001f;
}

int Time::frameCount() noexcept { return ObjectStore::CurrentOrNull() ? static_cast<int>(State().frameCount) : 0; }

}  // namespace Engine
