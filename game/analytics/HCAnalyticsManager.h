#pragma once

#include <string>

namespace Pomvale {

// The game's analytics facade: level start, finish and failure go straight to the publisher's
// analytics SDK (the runtime's analytics plugin). The level number is the current location index
// as decimal text. Nothing else of the game reaches the SDK.
class HCAnalyticsManager final {
public:
    static void LevelStart(const std::string& levelNumber);
    // Level completed, with the star count as the score.
    static void LevelFinish(const std::string& levelNumber, int winStarsCount);
    // Level not completed, score 0.
    static void LevelFailed(const std::string& levelNumber);
};

}  // namespace Pomvale
