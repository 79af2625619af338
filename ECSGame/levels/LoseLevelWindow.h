#pragma once

// The window of a lost level: restart the level (back to the menu), or continue it after a
// rewarded ad, which is never offered while ads are off.

#include "ECSGame/levels/EndLevelWindow.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "services/modules/Ads.h"

namespace HalvernTools::ECSGame {

class LoseLevelWindow : public EndLevelWindow {
public:
    Engine::Handle<Ads::WatchAdButtonView> continueForAdButton;
    Engine::Handle<Engine::Button> restartLevelButton;
    float showingDelay = 0.5f;   // seconds of real time

    // The registered window of this class (or derived), shown after its showingDelay of real time.
    static void Show();

    [[nodiscard]] std::string shownText() const override;
    void Awake() override;
    void OnEnable() override;
    // Hides the window and lets the lost level go on.
    virtual void OnContinueAdWatched();

private:
    Engine::Connection restartClicked;
};

}  // namespace HalvernTools::ECSGame
