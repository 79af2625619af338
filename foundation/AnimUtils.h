#pragma once

// Helpers over the engine's animator (engine/animation/Animator.h): whether the current state has
// played through, fitting an intro plus whole loops into a duration, and the controller's clips.
// The two Utils members show a pose by name and map the clips by name.

#include <functional>
#include <map>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Handle.h"

namespace HalvernTools {

namespace AnimUtils {

struct FpsFit {
    float fps = 0.0f;
    int loops = 1;
};
struct SpeedFit {
    float speed = 0.0f;
    int loops = 1;
};

// The current state on layer 0 has not finished its first pass (normalised time below 1).
[[nodiscard]] bool IsPlaying(const Engine::Animator& animator);
// loops = max(1, nearest int (halves to even) to (duration * idealFPS - notLoopedFramesCount) /
// loopedFramesCount), fps = (notLoopedFramesCount + loopedFramesCount * loops) / duration.
[[nodiscard]] FpsFit FitDurationFPS(float duration, int notLoopedFramesCount, int loopedFramesCount,
                                    float idealFPS = 30.0f) noexcept;
// The same in seconds and a playback speed.
[[nodiscard]] SpeedFit FitDuration(float duration, float notLoopedDuration, float loopedDuration,
                                   float idealSpeed = 1.0f) noexcept;
// action for every clip of the animator's controller, in the controller's order (none without one).
void IterateClips(const Engine::Animator& animator, const std::function<void(Engine::AnimationClip&)>& action);

}  // namespace AnimUtils

namespace Utils {

// When the animator's object is active in the hierarchy: plays the named state on layer 0 from
// normalised time progress and updates the animator by zero seconds, so the pose shows at once.
void UpdateShownAnimation(const std::string& animation, float progress, Engine::Animator& animator);
// Clip name to clip for every clip of the animator's controller; two clips of one name are a
// DuplicateKeyError.
[[nodiscard]] std::map<std::string, Engine::Handle<Engine::AnimationClip>> GetClipsDict(
    const Engine::Animator& animator);

}  // namespace Utils

}  // namespace HalvernTools
