#pragma once

// Time spent away from the game, handed to the controllers that care by the game-time controller.

namespace HalvernTools::ECSGame {

enum class OfflineType {
    AppOutOfFocus = 0,   // the app was in the background, or a frame stalled, while running
    AppClosed = 1,       // between the last update before the save and the start of this run
    FirstLaunch = 2,     // a new game; the seconds are 0
};

class IOfflineTimeReceiver {
public:
    virtual ~IOfflineTimeReceiver() = default;
    // Never negative.
    virtual void ApplyOfflineTime(float seconds, OfflineType type) = 0;
};

}  // namespace HalvernTools::ECSGame
