/*
 * Runs the progress screen of a won level as coroutines. OnEnable starts Showing, which hides the
 * buttons, plays the win's progress through ShowingProgressAnim and then brings the buttons back
 * in steps. A watched ad starts another ShowingProgressAnim, and the shared showingAnim flag makes
 * one fill wait for the other and holds back the next button. The progress itself lives in
 * ProgressSkinController; the window draws the way from the old value to the new one.
 */
#include "ECSGame/levels/RewardProgressWindow.h"

#include <functional>

#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/skins/ProgressSkinController.h"
#include "ECSGame/skins/ProgressSkinItemView.h"
#include "ECSGame/skins/UnlockProgressSkinWindow.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/AsyncUtils.h"
#include "foundation/AwaitExtensions.h"
#include "foundation/UtilsFormat.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {
namespace {

constexpr float progressAnimDuration = 0.5f;   // seconds of game time

}  // namespace

void RewardProgressWindow::Show() { Window::Show<RewardProgressWindow>(nullptr); }

std::string RewardProgressWindow::shownText() const { return EndLevelWindow::shownText() + "\nCOMPLETED!"; }

void RewardProgressWindow::Awake() {
    EndLevelWindow::Awake();
    const Engine::Handle<RewardProgressWindow> self(this);
    if (Engine::Button* button = nextLevelButton.Get()) {
        nextLevelClicked = button->onClick.Connect(this, &RewardProgressWindow::NextLevel);
    }
    if (Ads::WatchAdButtonView* restart = restartLevelButton.Get()) {
        restart->SubscribeAdWatched(std::function<void()>([self] {
            if (RewardProgressWindow* window = self.Get()) window->OnRestartLevelPressed();
        }));
    }
    if (Ads::WatchAdButtonView* multiply = multiplyRewardButton.Get()) {
        multiply->SubscribeAdWatched(std::function<void()>([self] {
            if (RewardProgressWindow* window = self.Get()) window->OnMultiplyRewardPressed();
        }));
    }
}

// The base class's OnEnable is not called here but as a step of Showing.
void RewardProgressWindow::OnEnable() { AwaitExtensions::StartAsync(Showing()); }

Engine::Task<void> RewardProgressWindow::Showing() {
    co_await Engine::CancelWhenDead(this);
    EndLevelWindow::OnEnable();
    Utils::SetActiveSafe(restartLevelButton, false);
    Utils::SetActiveSafe(multiplyRewardButton, false);
    Utils::SetActiveSafe(nextLevelButton, false);
    co_await ShowingProgressAnim(AdType::forWin);
    // If the window was hidden during the fill, the buttons stay off; the next OnEnable starts the
    // sequence afresh.
    if (!shown()) co_return;

    Utils::SetActiveSafe(multiplyRewardButton, proposeAds());
    // For this second only the ad offer can be on screen. An ad watched meanwhile sets
    // showingAnim, and the wait below then keeps the next button hidden until that fill is over.
    co_await Engine::WaitForSeconds(1.0f);
    const Engine::Handle<RewardProgressWindow> self(this);
    co_await Engine::WaitUntil([self] {
        const RewardProgressWindow* window = self.Get();
        return window == nullptr || !window->showingAnim;
    });
    ProgressSkinController* skins = Controller::Get<ProgressSkinController>();
    const bool readyToUnlock = skins != nullptr && skins->unlockAvailable();
    // A skin ready to unlock takes the restart offer away; the next button comes either way.
    Utils::SetActiveSafe(restartLevelButton, !readyToUnlock && proposeAds());
    Utils::SetActiveSafe(nextLevelButton, true);
}

Engine::Task<void> RewardProgressWindow::ShowingProgressAnim(AdType type) {
    co_await Engine::CancelWhenDead(this);
    const Engine::Handle<RewardProgressWindow> self(this);
    // Fills run one after another, so the start value read below already includes the grant before
    // it.
    co_await Engine::WaitUntil([self] {
        const RewardProgressWindow* window = self.Get();
        return window == nullptr || !window->showingAnim;
    });
    ProgressSkinController* skins = Controller::Get<ProgressSkinController>();
    if (skins == nullptr) co_return;
    showingAnim = true;
    // Read before the grant, which is made at once and not at the end of the animation. Going from
    // 0.4 to 0.6, at t = 0.25 the smoothstep gives about 0.156 and the window shows about 0.43.
    const float start = skins->progress();
    if (type == AdType::forAd) {
        skins->GiveAdProgress();
    } else {
        skins->GiveWinProgress();
    }
    const float end = skins->progress();
    co_await AsyncUtils::SecondsWithProgress(progressAnimDuration, [self, start, end](float t) {
        if (RewardProgressWindow* window = self.Get()) {
            window->ShowProgress(start + (end - start) * Engine::Mathf::SmoothStep(0.0f, 1.0f, t));
        }
    });
    // Looked up again after the wait rather than kept across frames.
    if (ProgressSkinController* progressSkins = Controller::Get<ProgressSkinController>();
        progressSkins != nullptr && progressSkins->unlockAvailable()) {
        UnlockProgressSkinWindow::Show();
    }
    showingAnim = false;
}

void RewardProgressWindow::ShowProgress(float value) {
    ProgressSkinController* skins = Controller::Get<ProgressSkinController>();
    // With no skin controller the index passed is -1, while the percents are still written.
    ProgressSkinItemView::Show(skinIco, skinIcoFilled, skins == nullptr ? -1 : skins->skinIndToUnlock(), value);
    Utils::SetTextSafe(progressText, Utils::ToShownPercents(value));
}

void RewardProgressWindow::OnMultiplyRewardPressed() {
    // Nothing shows this button again until the next showing, so each showing offers the ad's
    // progress once.
    Utils::SetActiveSafe(multiplyRewardButton, false);
    AwaitExtensions::StartAsync(ShowingProgressAnim(AdType::forAd));
}

void RewardProgressWindow::NextLevel() {
    SetShown(false);
    // The level moves on while the state is still the won one, because MainMenuWindow::Show sets
    // it to inMenu.
    if (WinnableLocationsController* levels = levelsController()) levels->ChangeLocation();
    MainMenuWindow::Show();
}

}  // namespace HalvernTools::ECSGame
