#pragma once

// The game's levels: a level never ends by itself (the garden is endless); a won level gives 2 or 3
// stars at random and a fixed win reward; starts, wins and losses are reported to analytics.

#include "ECSGame/levels/WinnableLocationsController.h"

namespace Pomvale {

class PomvaleLevelsController final : public HalvernTools::ECSGame::LevelBasedController {
public:
    // Set by OnWin and OnLose only; in memory.
    bool LastGameIsWin = false;

    // The base restart, then Reset of the levels view when there is one.
    void RestartLocation() override;
    // The base change, then back to the main menu.
    void DebugChangeLocation(int newLocationInd) override;
    // 3 when a uniform draw from [0, 1] is <= 0.7, else 2; drawn anew at every call.
    [[nodiscard]] int winStarsCount() const override;
    // Neither: the frame-by-frame check never ends a level.
    [[nodiscard]] WinLose CheckWinLose() override { return {}; }
    void OnWin() override;
    void OnLose() override;
    // levelWinMoneyBase + location index x levelWinMoneyCoef.
    [[nodiscard]] int levelWinMoney() const override;
    // The base play, then the analytics level start when it started a level from the menu.
    void Play() override;

private:
    [[nodiscard]] std::string LevelNumber() const;
};

}  // namespace Pomvale
