/*
 * Reports a level's start and its end to the runtime's analytics plugin, where a win and a failure
 * share one finish call and differ in its flag and score.
 */
#include "game/analytics/HCAnalyticsManager.h"

#include "engine/runtime/Runtime.h"

namespace Pomvale {

void HCAnalyticsManager::LevelStart(const std::string& levelNumber) {
    Engine::Runtime::Current().analytics().GameStarted(levelNumber);
}

void HCAnalyticsManager::LevelFinish(const std::string& levelNumber, int winStarsCount) {
    Engine::Runtime::Current().analytics().GameFinished(true, winStarsCount, levelNumber);
}

void HCAnalyticsManager::LevelFailed(const std::string& levelNumber) {
    Engine::Runtime::Current().analytics().GameFinished(false, 0, levelNumber);
}

}  // namespace Pomvale
