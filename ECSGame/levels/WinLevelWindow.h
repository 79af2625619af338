#pragma once

// The window of a won level: the reward, then the stars one every half second of game time, then
// the buttons; "next" pays the reward through the coin effect, moves to the next level and returns
// to the menu. The ad offer stays hidden while ads are off.

#include <string>
#include <vector>

#include "ECSGame/levels/EndLevelWindow.h"
#include "ECSGame/levels/GainedRewardView.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "services/modules/Ads.h"

namespace HalvernTools::ECSGame {

class WinLevelWindow : public EndLevelWindow {
public:
    static constexpr int MaxStarsCount = 3;

    Engine::Handle<Engine::Button> nextLevelButton;
    Engine::Handle<GainedRewardView> rewardView;
    Engine::Handle<Engine::Transform> starsParent;
    std::vector<Engine::Handle<StarView>> stars;   // filled on demand
    float showingDelay = 0.5f;                     // seconds of real time
    float starsAppearanceDelay = 0.2f;             // seconds of game time
    Engine::Handle<Ads::WatchAdButtonView> xAdRewardForButton;
    Engine::Handle<Engine::Label> xAdRewardTitle;
    std::string xAdRewardText = "Get x{0}";
    int xRewardForAd = 0;

    // The registered window of this class (or derived), shown after its showingDelay of real time.
    static void Show();

    [[nodiscard]] std::string shownText() const override;
    void Awake() override;
    void OnEnable() override;
    // Shows the reward; this version sets it at once.
    virtual Engine::Task<void> ShowingReward();
    virtual void NextPressed();

    // The showing sequence, started by each showing.
    Engine::Task<void> Showing();
    // Pays multiplier x the win money, waits for the coin effect, then the next level and the menu.
    Engine::Task<void> ShowNextWindow(int multiplier);
    // The longest wait for the coin effect to start, and then to end, in seconds of real time.
    [[nodiscard]] static float soakWaitLimit();

private:
    Engine::Connection nextClicked;
};

}  // namespace HalvernTools::ECSGame
