/*
 * Plays the screen of a won level and pays its reward in two coroutines. Showing, started by each
 * OnEnable, resets the stars, hides the buttons, sets the reward, reveals the stars one by one and
 * gives the buttons back. The next button starts ShowNextWindow, which hides the buttons, grants
 * the money, waits for the coin effect in two bounded steps, and only then changes the level and
 * opens the menu.
 */
#include "ECSGame/levels/WinLevelWindow.h"

#include "ECSGame/ECSUtils.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/money/MoneySoakEffect.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/AsyncUtils.h"
#include "foundation/AwaitExtensions.h"
#include "foundation/UtilsScene.h"
#include "services/share/Haptic.h"

namespace HalvernTools::ECSGame {
namespace {

using Player::Money::MoneySoakEffect;
using Player::Money::MoneySoaking;

// A reward the coin effect may still pick up: one in its explosion step.
bool RewardWaitsForEffect() {
    bool waiting = false;
    ECSUtils::ForEachEntityWith<MoneySoaking>([&waiting](Engine::Entity entity) {
        if (ECSUtils::GetComponentData<MoneySoaking>(entity).state == MoneySoaking::State::Explosion) waiting = true;
    });
    return waiting;
}

// Whether the object and every parent up to ancestor are switched on. Asked while the window is
// being shown, when its children may not have been told yet that they are active.
bool ActiveUnder(const Engine::Transform& transform, const Engine::Transform& ancestor) {
    for (const Engine::Transform* at = &transform; at != nullptr; at = at->parent()) {
        if (!at->gameObject().activeSelf()) return false;
        if (at == &ancestor) return true;
    }
    // The chain ended without meeting ancestor, and each object on it was switched on.
    return true;
}

}  // namespace

void WinLevelWindow::Show() {
    Window::ShowWithDelay<WinLevelWindow>([](WinLevelWindow& window) { return window.showingDelay; });
}

std::string WinLevelWindow::shownText() const { return EndLevelWindow::shownText() + "\nCOMPLETED!"; }

void WinLevelWindow::Awake() {
    EndLevelWindow::Awake();
    if (Engine::Button* button = nextLevelButton.Get()) {
        nextClicked = button->onClick.Connect(this, &WinLevelWindow::NextPressed);
    }
}

void WinLevelWindow::OnEnable() { AwaitExtensions::StartAsync(Showing()); }

Engine::Task<void> WinLevelWindow::Showing() {
    co_await Engine::CancelWhenDead(this);
    // A list that already holds three stars is kept. Any other is rebuilt from the star views that
    // are switched on under starsParent; a wrong count is logged and the sequence goes on with the
    // stars it has.
    if (stars.size() != static_cast<std::size_t>(MaxStarsCount)) {
        stars.clear();
        if (Engine::Transform* parent = starsParent.Get()) {
            for (StarView* star : parent->gameObject().GetComponentsInChildren<StarView>(true)) {
                if (ActiveUnder(star->transform(), *parent)) stars.emplace_back(star);
            }
        }
        if (stars.size() != static_cast<std::size_t>(MaxStarsCount)) {
            Engine::Log::Error("WinLevelWindow: '%s' has %d star views instead of %d", gameObject().name().c_str(),
                               static_cast<int>(stars.size()), MaxStarsCount);
        }
    }
    // The views are kept between showings and may still carry the last result, so they are reset
    // before the timed reveal.
    for (const Engine::Handle<StarView>& star : stars) {
        if (StarView* live = star.Get()) live->SetState(false);
    }
    EndLevelWindow::OnEnable();
    xRewardForAd = 2;
    Utils::SetActiveSafe(xAdRewardForButton, false);
    Utils::SetActiveSafe(buttonsParent, false);
    co_await ShowingReward();

    co_await Engine::WaitForSeconds(starsAppearanceDelay);
    Haptic::Vibrate(HapticType::Light);
    for (int i = 0; i < MaxStarsCount; ++i) {
        // The controller is looked up in each step, because the loop waits between steps. With two
        // stars won, i = 0 and i = 1 pass (2 >= 1, 2 >= 2) and i = 2 fails (2 >= 3).
        const WinnableLocationsController* levels = levelsController();
        const bool collected = levels != nullptr && levels->winStarsCount() >= i + 1;
        // A missing view skips only its own star; the pauses and vibrations stay the same.
        if (i < static_cast<int>(stars.size())) {
            if (StarView* star = stars[static_cast<std::size_t>(i)].Get()) star->SetState(collected);
        }
        co_await Engine::WaitForSeconds(0.5f);
        Haptic::Vibrate(HapticType::Medium);
    }
    Utils::SetActiveSafe(buttonsParent, true);
}

Engine::Task<void> WinLevelWindow::ShowingReward() {
    const WinnableLocationsController* levels = levelsController();
    if (GainedRewardView* view = rewardView.Get()) view->SetReward(levels == nullptr ? 0.0 : levels->levelWinMoney());
    co_return;
}

void WinLevelWindow::NextPressed() { AwaitExtensions::StartAsync(ShowNextWindow(1)); }

float WinLevelWindow::soakWaitLimit() {
    const MoneySoakEffect* effect = MoneySoakEffect::instance();
    // A limit of zero makes both waits in ShowNextWindow end at once. With an effect of 1 s
    // explosion and 1.5 s counting, the limit is 4.5 s.
    if (effect == nullptr) return 0.0f;
    // The effect's whole particle playback: a reward that takes longer will not be animated.
    return effect->explosionDuration + effect->countingDuration + 2.0f;
}

Engine::Task<void> WinLevelWindow::ShowNextWindow(int multiplier) {
    co_await Engine::CancelWhenDead(this);
    // The buttons go before the money is granted, since the window stays on screen through the
    // waits below.
    Utils::SetActiveSafe(buttonsParent, false);
    if (WinnableLocationsController* levels = levelsController()) levels->GiveWinMoney(multiplier);

    // Waiting for the coin effect to start and then to end, but never for an effect that is gone,
    // nor for a reward it can no longer pick up, nor longer than the effect could play.
    const Engine::Handle<MoneySoakEffect> effect = MoneySoakEffect::instance();
    const float limit = soakWaitLimit();
    // Unscaled time keeps the limit running even when the game's time scale is zero.
    float waitStart = Engine::Time::unscaledTime();
    co_await Engine::WaitUntil([effect, limit, waitStart] {
        const MoneySoakEffect* live = effect.Get();
        return live == nullptr || live->isPlaying() || !RewardWaitsForEffect() ||
               Engine::Time::unscaledTime() - waitStart >= limit;
    });
    // The clock starts anew, so both waits together may take twice the limit, 9 s for a limit of
    // 4.5 s. If the effect never started, the second wait has nothing to wait for and ends at
    // once.
    waitStart = Engine::Time::unscaledTime();
    co_await Engine::WaitUntil([effect, limit, waitStart] {
        const MoneySoakEffect* live = effect.Get();
        return live == nullptr || !live->isPlaying() || Engine::Time::unscaledTime() - waitStart >= limit;
    });
    co_await AsyncUtils::FramesCount(3);

    SetShown(false);
    // The level changes before the menu opens, because Show leaves the won state and reads the
    // location name for the caption.
    if (WinnableLocationsController* levels = levelsController()) levels->ChangeLocation();
    MainMenuWindow::Show();
}

}  // namespace HalvernTools::ECSGame
