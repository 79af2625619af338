/*
 * Stateless helpers that read an animator's state or clips, fit repeated loops into a given
 * duration, or show a single pose. Both fitting functions first choose a whole number of loops at
 * the ideal rate, then bend the rate so that the total fills the duration exactly.
 */
#include "foundation/AnimUtils.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "foundation/Errors.h"

namespace HalvernTools {

namespace AnimUtils {

bool IsPlaying(const Engine::Animator& animator) {
    return animator.GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
}

FpsFit FitDurationFPS(float duration, int notLoopedFramesCount, int loopedFramesCount, float idealFPS) noexcept {
    const float notLooped = static_cast<float>(notLoopedFramesCount);
    const float looped = static_cast<float>(loopedFramesCount);
    // The duration and the looped part are divisors and must not be zero. Two seconds at 30 fps
    // with 10 intro and 20 looped frames give 2.5, rounded to 2 loops, and so 50 frames at 25 fps.
    // At least one loop is kept even when the intro alone fills the time.
    const int loops = std::max(1, Engine::Mathf::RoundToInt((duration * idealFPS - notLooped) / looped));
    return {(notLooped + looped * static_cast<float>(loops)) / duration, loops};
}

SpeedFit FitDuration(float duration, float notLoopedDuration, float loopedDuration, float idealSpeed) noexcept {
    // Five seconds at speed 1, with a 1 second intro and a 1.5 second loop, give 2.67, so 3 loops,
    // and a speed of 5.5 / 5 = 1.1.
    const int loops =
        std::max(1, Engine::Mathf::RoundToInt((duration * idealSpeed - notLoopedDuration) / loopedDuration));
    return {(static_cast<float>(loops) * loopedDuration + notLoopedDuration) / duration, loops};
}

void IterateClips(const Engine::Animator& animator, const std::function<void(Engine::AnimationClip&)>& action) {
    const Engine::RuntimeAnimatorController* controller = animator.runtimeAnimatorController();
    // Calling an empty std::function would throw, so it counts as nothing to do.
    if (controller == nullptr || !action) return;
    for (Engine::AnimationClip* clip : controller->animationClips()) action(*clip);
}

}  // namespace AnimUtils

namespace Utils {

void UpdateShownAnimation(const std::string& animation, float progress, Engine::Animator& animator) {
    if (!animator.gameObject().activeInHierarchy()) return;
    animator.Play(animation, 0, progress);
    animator.Update(0.0f);
}

std::map<std::string, Engine::Handle<Engine::AnimationClip>> GetClipsDict(const Engine::Animator& animator) {
    std::map<std::string, Engine::Handle<Engine::AnimationClip>> clips;
    AnimUtils::IterateClips(animator, [&clips](Engine::AnimationClip& clip) {
        // emplace does not replace an existing entry. The throw passes out through IterateClips,
        // so no partial map is returned.
        if (!clips.emplace(clip.name(), &clip).second) {
            throw DuplicateKeyError("An item with the same key has already been added. Key: " + clip.name());
        }
    });
    return clips;
}

}  // namespace Utils

}  // namespace HalvernTools
