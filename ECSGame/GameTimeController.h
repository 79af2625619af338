#pragma once

// Keeps, in the store, the total time played and the total time spent away, and the wall-clock
// moment of its last update. From the gap between that moment and now it tells how long the app
// was closed (at start-up, AppClosed) or in the background while running (a gap beyond the frame's
// delta of more than minOfflineSeconds, AppOutOfFocus), and hands the seconds to every controller
// implementing IOfflineTimeReceiver, in update order. It updates after the money controller, so it
// is the last controller of the game. A gap is never handed out below 0 (a clock set back).

#include <cstdint>

#include "ECSGame/Controller.h"
#include "ECSGame/IOfflineTimeReceiver.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame {

// Component of one singleton entity, saved with the world.
struct GameTimeData {
    std::int64_t lastOnlineTimestamp = 0;   // UTC, 100-ns ticks since 0001-01-01; -1 for a new game
    float totalOnlineTime = 0.0f;           // seconds of game time
    float totalOfflineTime = 0.0f;          // seconds handed out as time away
};

class GameTimeController : public Controller, public IOfflineTimeReceiver {
public:
    // totalOnlineTime + totalOfflineTime as of the last update (not saved).
    float totalTime = 0.0f;

    // The singleton; fails with the single-entity message when it is missing or doubled.
    [[nodiscard]] static Engine::Entity e();
    [[nodiscard]] static GameTimeData data();
    [[nodiscard]] static float totalOnlineTime() { return data().totalOnlineTime; }
    [[nodiscard]] static float totalOfflineTime() { return data().totalOfflineTime; }

    void OnUpdate() override;
    void InitDefault() override;
    void OnInited() override;
    void ApplyOfflineTime(float seconds, OfflineType type) override = 0;
    // The smallest gap counted as time away while running, in seconds.
    [[nodiscard]] virtual float minOfflineSeconds() const { return 1.0f; }

private:
    void UpdateTime(bool initing);
    void ApplyOfflineTimePrivate(float seconds, OfflineType type);
};

}  // namespace HalvernTools::ECSGame
