/*
 * Offers two ways out of a lost level: the restart button calls the handler inherited from the
 * base window, and a watched ad hides the window and returns the level state from lose to playing.
 * Awake binds both, while each OnEnable decides again whether the ad is offered.
 */
#include "ECSGame/levels/LoseLevelWindow.h"

#include "ECSGame/levels/WinnableLocationsController.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void LoseLevelWindow::Show() {
    Window::ShowWithDelay<LoseLevelWindow>([](LoseLevelWindow& window) { return window.showingDelay; });
}

std::string LoseLevelWindow::shownText() const { return EndLevelWindow::shownText() + "\nFAILED!"; }

void LoseLevelWindow::Awake() {
    EndLevelWindow::Awake();
    const Engine::Handle<LoseLevelWindow> self(this);
    if (Engine::Button* button = restartLevelButton.Get()) {
        restartClicked = button->onClick.Connect(this, &LoseLevelWindow::OnRestartLevelPressed);
    }
    if (Ads::WatchAdButtonView* adButton = continueForAdButton.Get()) {
        // The callback holds a handle instead of this, so an ad that ends after the window is gone
        // does nothing.
        adButton->SubscribeAdWatched(std::function<void()>([self] {
            if (LoseLevelWindow* window = self.Get()) window->OnContinueAdWatched();
        }));
    }
}

void LoseLevelWindow::OnEnable() {
    EndLevelWindow::OnEnable();
    Utils::SetActiveSafe(continueForAdButton, proposeAds());
}

void LoseLevelWindow::OnContinueAdWatched() {
    SetShown(false);
    if (WinnableLocationsController* levels = levelsController()) levels->ContinueAfterLose();
}

}  // namespace HalvernTools::ECSGame
