/*
 * The event overrides run the base step first and then add the game's part: resetting the view,
 * returning to the menu, noting the last result or reporting to analytics. Stars and win money are
 * worked out on request, from a random draw and from the config.
 */
#include "game/levels/PomvaleLevelsController.h"

#include <string>

#include "ECSGame/locations/LocationsView.h"
#include "foundation/UtilsRandom.h"
#include "game/GameConfig.h"
#include "game/analytics/HCAnalyticsManager.h"
#include "game/levels/PomvaleMoneyConfig.h"

namespace Pomvale {

// The location index goes out as it stands, with nothing added.
std::string PomvaleLevelsController::LevelNumber() const { return std::to_string(currLocationInd()); }

void PomvaleLevelsController::RestartLocation() {
    LevelBasedController::RestartLocation();
    if (HalvernTools::ECSGame::Locations::LocationsView* levelsView = view()) levelsView->Reset();
}

void PomvaleLevelsController::DebugChangeLocation(int newLocationInd) {
    LevelBasedController::DebugChangeLocation(newLocationInd);
    GoToMenu();
}

int PomvaleLevelsController::winStarsCount() const { return HalvernTools::Utils::Random(0.0f, 1.0f) <= 0.7f ? 3 : 2; }

void PomvaleLevelsController::OnWin() {
    LevelBasedController::OnWin();
    LastGameIsWin = true;
    HCAnalyticsManager::LevelFinish(LevelNumber(), winStarsCount());
}

void PomvaleLevelsController::OnLose() {
    LevelBasedController::OnLose();
    LastGameIsWin = false;
    HCAnalyticsManager::LevelFailed(LevelNumber());
}

int PomvaleLevelsController::levelWinMoney() const {
    const PomvaleMoneyConfig& config = GameConfig<PomvaleMoneyConfig>();
    // With base 50 and coef 0 each location pays 50; a coef of 10 would pay 70 at index 2.
    return config.levelWinMoneyBase + currLocationInd() * config.levelWinMoneyCoef;
}

void PomvaleLevelsController::Play() {
    // Play starts a level only from the menu; a press while playing or after a win starts none
    // and is not reported.
    const bool fromMenu = state() == HalvernTools::ECSGame::Level::State::inMenu;
    // The state had to be read before this call, which can change it; isPlaying afterwards
    // confirms that a level did start.
    LevelBasedController::Play();
    if (fromMenu && isPlaying()) HCAnalyticsManager::LevelStart(LevelNumber());
}

}  // namespace Pomvale
