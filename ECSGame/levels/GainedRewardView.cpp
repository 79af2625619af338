/*
 * Shows the reward amount and animates it, running the count-up and one tween loop side by side.
 */
#include "ECSGame/levels/GainedRewardView.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/AsyncUtils.h"
#include "foundation/UtilsFormat.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void GainedRewardView::SetReward(double reward) { Utils::SetTextSafe(rewardText, Utils::ToStringWithSuffixes(reward)); }

void GainedRewardView::PlayTween() {
    if (TweenInTime* played = tween.Get()) played->SetEnabled(true);
}

Engine::Task<void> GainedRewardView::ShowingReward(double reward) {
    co_await Engine::CancelWhenDead(this);
    Engine::Task<void> loop;
    if (TweenInTime* played = tween.Get()) loop = played->PlayingOnce();
    // The view can be destroyed while the count runs, so the callback holds a handle and checks it
    // at each step. For a reward of 200, progress 0.5 shows 100.
    const Engine::Handle<GainedRewardView> self(this);
    co_await AsyncUtils::SecondsWithProgress(
        duration,
        [self, reward](float progress) {
            if (GainedRewardView* view = self.Get()) view->SetReward(reward * static_cast<double>(progress));
        },
        true);
    // A loop longer than duration keeps the task going until it ends; without a tween there is
    // nothing to await.
    if (loop.IsValid()) co_await std::move(loop);
}

void StarView::SetState(bool collected) { Utils::SetActiveSafe(starParent, collected); }

}  // namespace HalvernTools::ECSGame
