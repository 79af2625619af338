#pragma once

// Locations played as levels: a state machine on the locations entity (in the menu, playing, won,
// lost), polling the game's win and lose conditions while a level is played, counting finished
// levels, paying the win money, and telling controllers, view controllers and the active scene's
// components when a level starts and when it is left. A call in a state that does not allow it
// does nothing. Abstract: the game supplies the stars, the conditions and the win money.

#include "ECSGame/levels/Level.h"
#include "ECSGame/locations/LocationsController.h"

namespace HalvernTools::ECSGame {

namespace Locations {
class LocationsView;
}

class WinnableLocationsController : public Locations::LocationsController, public Locations::ILocationSet {
public:
    struct WinLose {
        bool win = false;
        bool lose = false;
    };

    [[nodiscard]] static Locations::LocationsView* view();
    [[nodiscard]] Level data() const;
    [[nodiscard]] Level::State state() const { return data().state; }
    [[nodiscard]] bool isPlaying() const { return state() == Level::State::playing; }
    [[nodiscard]] int levelsPlayed() const { return data().levelsPlayed; }

    // While playing: CheckWinLose(); a loss wins over a win.
    void OnUpdate() override;
    // The locations new-game step first, then the level state (in the menu, none played) on the same entity.
    void InitDefault() override;
    // The view's number of locations; 0 without a view.
    [[nodiscard]] int locationsCount() const override;
    [[nodiscard]] bool canChangePrivate() const override { return false; }

    // Stars for a won level, 0 to 3.
    [[nodiscard]] virtual int winStarsCount() const = 0;
    void OnLocationSet(int /*newLocationInd*/) override {}
    // Back to the menu from any state; leaving playing, win or lose raises the leave notifications.
    virtual void GoToMenu();
    virtual void OnMatchLeft();
    [[nodiscard]] virtual WinLose CheckWinLose() = 0;
    virtual void DoWin();
    virtual void OnWin() {}
    virtual void DoLose();
    virtual void OnLose() {}
    // Money for a won level before the reward multiplier.
    [[nodiscard]] virtual int levelWinMoney() const = 0;
    virtual void Play();
    virtual void ContinueAfterLose();

    // multiplier x levelWinMoney as a soaked soft-money reward.
    void GiveWinMoney(int multiplier);
    void DebugWin() { DoWin(); }
    void DebugLose() { DoLose(); }

protected:
    void SetData(const Level& level);

private:
    void RaisePlay();
};

// Levels that loop past the last authored one, choosing a template by a salted hash; moving on is
// allowed while a finished level is on screen.
class LevelBasedController : public WinnableLocationsController {
public:
    // The authored levels in order; past them a template chosen from a hash of levelsSalt + index,
    // the same on every run and device.
    [[nodiscard]] int GetTemplateInd(int locationInd) const override;
    [[nodiscard]] bool loop() const override { return true; }
    [[nodiscard]] bool canChangePrivate() const override;
    [[nodiscard]] virtual std::int64_t levelsSalt() const { return 12354; }
};

}  // namespace HalvernTools::ECSGame
