/*
 * Turns the game's speed and pause into the engine's time scale. The scale of a running game is
 * the debug speed times the root's speed, and 0 is the pause, which has no flag of its own: paused
 * reads the scale back. The clock readings come from the current root, with fixed fallbacks when
 * there is none.
 */
#include "ECSGame/GameTime.h"

#include <algorithm>
#include <cstdint>

#include "ECSGame/GameRoot.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "foundation/AsyncUtils.h"

namespace HalvernTools::ECSGame {
namespace {

// The soft-change flag belongs to one app run: a change cut off when its runtime ended must not
// leave the next run flagged.
bool changingSoft = false;
std::uint64_t changingSoftRun = 0;

std::uint64_t CurrentRun() {
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    return runtime == nullptr ? 0 : runtime->serial();
}

void SetChangingSoft(bool value) {
    changingSoft = value;
    changingSoftRun = CurrentRun();
}

}  // namespace

void DebugSettings::SetTimeSpeed(float value) {
    if (value == _timeSpeed) return;
    _timeSpeed = value;
    GameTime::UpdateEngineTimeSpeed();
}

float GameTime::time() {
    const GameRoot<>* root = GameRoot<>::instance();
    return root == nullptr ? 0.0f : root->time();
}

float GameTime::deltaTime() {
    const GameRoot<>* root = GameRoot<>::instance();
    return root == nullptr ? 0.0f : root->deltaTime();
}

float GameTime::timeSpeed() {
    const GameRoot<>* root = GameRoot<>::instance();
    return root == nullptr ? 1.0f : root->timeSpeed();
}

float GameTime::GetSpeedWithPause(bool pause) {
    if (pause) return 0.0f;
    // With a debug speed of 2 and a root speed of 1.5 the scale is 3.
    return DebugSettings::instance().timeSpeed() * timeSpeed();
}

bool GameTime::IsChangingSoft() { return changingSoft && changingSoftRun == CurrentRun(); }

void GameTime::SetPause(bool pause) {
    if (IsChangingSoft()) {
        Engine::Log::Error("pause set to %s while pause was changing soft", pause ? "True" : "False");
    }
    Engine::Time::SetTimeScale(GetSpeedWithPause(pause));
}

bool GameTime::paused() { return Engine::Time::timeScale() == 0.0f; }

// Passing on the present pause keeps a stopped engine at 0; the new speed takes effect when
// SetPause(false) works the product out again.
void GameTime::UpdateEngineTimeSpeed() { Engine::Time::SetTimeScale(GetSpeedWithPause(paused())); }

Engine::Task<void> GameTime::SetPauseSoft(bool pause, float duration) {
    const float start = Engine::Time::timeScale();
    const float end = GetSpeedWithPause(pause);
    if (start == end) co_return;
    SetChangingSoft(true);
    co_await AsyncUtils::SecondsWithProgress(
        duration,
        [start, end](float progress) {
            const float p = std::clamp(progress, 0.0f, 1.0f);
            // Smoothstep eases both ends: going from 1 to 0, at progress 0.25 s is 0.0625 * 2.5 =
            // 0.15625 and the scale is 0.84375.
            const float s = p * p * (3.0f - 2.0f * p);
            Engine::Time::SetTimeScale(start + (end - start) * s);
        },
        true);
    SetChangingSoft(false);
}

}  // namespace HalvernTools::ECSGame
