#pragma once

// Game time and pause. GameTime is a static front over the game root's clock and the engine time
// scale, which is the only pause state: 0 is paused, anything else runs at the debug speed times
// the root's speed. A hard pause sets the scale at once; a soft pause moves it along a smoothstep
// over real seconds. Main thread only.

#include "engine/tasks/Task.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools::ECSGame {

// The developers' multiplier of the game's time speed; kept out of version control.
class DebugSettings final : public SettingsScriptable<DebugSettings> {
public:
    [[nodiscard]] bool inRepository() const override { return false; }

    [[nodiscard]] float timeSpeed() const noexcept { return _timeSpeed; }
    // A new value is stored and re-applied to the engine time scale; an equal one changes nothing.
    void SetTimeSpeed(float value);

    float _timeSpeed = 1.0f;
};

class GameTime final {
public:
    // The root's clock (0 and speed 1 while there is no root).
    [[nodiscard]] static float time();
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float timeSpeed();

    // 0 when pause; otherwise the debug speed times the root's speed.
    [[nodiscard]] static float GetSpeedWithPause(bool pause);
    // Sets the time scale at once; logs an error first when a soft change is running.
    static void SetPause(bool pause);
    static void Pause() { SetPause(true); }
    static void Unpause() { SetPause(false); }
    [[nodiscard]] static bool paused();
    // Re-applies the speed factors, keeping a running pause.
    static void UpdateEngineTimeSpeed();

    // Moves the time scale to GetSpeedWithPause(pause) along a smoothstep over duration seconds of
    // real time, once per frame; finishes at once when the scale is already there.
    static Engine::Task<void> SetPauseSoft(bool pause, float duration);
    static Engine::Task<void> PauseSoft(float duration) { return SetPauseSoft(true, duration); }
    static Engine::Task<void> UnpauseSoft(float duration) { return SetPauseSoft(false, duration); }
    // True while a soft change of this app run is running (or failed midway).
    [[nodiscard]] static bool IsChangingSoft();
};

}  // namespace HalvernTools::ECSGame
