#pragma once

// The reward-progress variant of the win window: it fills the progress towards the next progress
// skin (the win's percents, and an ad's when one is watched), offers the unlock window at 100 %,
// and goes on to the next level. The ad buttons stay hidden while ads are off.

#include <string>

#include "ECSGame/levels/EndLevelWindow.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/modules/Ads.h"

namespace HalvernTools::ECSGame {

class RewardProgressWindow : public EndLevelWindow {
public:
    // Which grant a progress animation gives.
    enum class AdType { forWin = 0, forAd = 1 };

    Engine::Handle<Engine::Button> nextLevelButton;
    Engine::Handle<Ads::WatchAdButtonView> multiplyRewardButton;
    Engine::Handle<Ads::WatchAdButtonView> restartLevelButton;
    Engine::Handle<Engine::Image> skinIco;
    Engine::Handle<Engine::Image> skinIcoFilled;
    Engine::Handle<Engine::Label> progressText;
    bool showingAnim = false;   // true while a progress animation runs

    // The registered window of this class (or derived), shown.
    static void Show();

    [[nodiscard]] std::string shownText() const override;
    // Binds the next button and the two ad buttons' callbacks.
    void Awake() override;
    // Starts the showing sequence.
    void OnEnable() override;
    // After the ad: hides the multiply button and animates the ad's progress.
    virtual void OnMultiplyRewardPressed();

    // The showing sequence: the end-of-level step, the win's progress, then the buttons (unless
    // the window was hidden meanwhile, by the unlock window for one).
    Engine::Task<void> Showing();
    // Waits for a running animation, gives the progress of type and fills from the old progress to
    // the new one with a smoothstep over 0.5 s of game time; at 100 % shows the unlock window.
    Engine::Task<void> ShowingProgressAnim(AdType type);
    // The target skin filled to value (0 to 1), and value as percents.
    void ShowProgress(float value);
    // Hides the window, moves to the next level and shows the main menu.
    void NextLevel();

private:
    Engine::Connection nextLevelClicked;
};

}  // namespace HalvernTools::ECSGame
