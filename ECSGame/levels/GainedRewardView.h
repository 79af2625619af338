#pragma once

// The reward line of the win window: the amount with suffixes, and a count-up over duration
// seconds of real time while its tween plays one loop.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Label.h"
#include "ui/TweenInTime.h"

namespace HalvernTools::ECSGame {

class GainedRewardView : public Engine::Component {
public:
    Engine::Handle<Engine::Label> rewardText;
    Engine::Handle<TweenInTime> tween;
    float duration = 0.5f;   // seconds of real time

    void SetReward(double reward);
    void PlayTween();
    // Counts the label up from 0 to the reward (ending exactly on it), then waits for the tween's loop.
    Engine::Task<void> ShowingReward(double reward);
};

// One star of the win window.
class StarView : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> starParent;   // shown when the star is collected

    void SetState(bool collected);
};

}  // namespace HalvernTools::ECSGame
