#pragma once

// Sprite-frame animation at a fixed 30 frames a second, driven three ways:
//   - by the progress of a timed process (DurableProcess), which can also advance while the app
//     is closed;
//   - by the scaled game time since a start time, looping;
//   - as an icon that plays appear frames, loops with a pause between loops, and plays disappear
//     frames when hidden.
// Targets are a UI image, a sprite renderer or a picture with its shadow. Every target is null-safe
// and every frame index is checked: an index outside the frame list shows nothing (AnimInd logs
// one), and a process without a positive duration (no frames) stands at progress 1.
// "now" is the engine's scaled time since start. Main thread only.

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/AnimationStoryboard.h"
#include "foundation/DurableProcess.h"
#include "foundation/ImgAndShadow.h"

namespace HalvernTools::Sprites {

using ECSGame::DurableProcess;
using SpriteList = std::vector<Engine::Handle<Engine::Sprite>>;
using SpritePairList = std::vector<SpriteAndShadow>;

inline constexpr int FPS = 30;

// --- Frame index
// count - ind - 1 when reversed, else ind; an index outside 0 ... count - 1 is logged
// ("hi, AnimInd is bad, ...") and returned as it is.
int AnimInd(int ind, int count, bool reverse);
// AnimInd of (count - 1) * progress, rounded half to even.
int AnimInd(float progress, int count, bool reverse);
// startFrame + AnimInd of (endFrame - startFrame) * progress over endFrame - startFrame + 1 frames.
int AnimInd(float progress, int startFrame, int endFrame, bool reverse);

// The process's elapsed / duration clamped to [0, 1]; 1 when the duration is not positive or the
// quotient is not a number.
[[nodiscard]] float AnimProgress(const DurableProcess& process) noexcept;

// --- Driven by a timed process
void ShowAnimProcess(const DurableProcess& process, const ImgAndShadow& target, const SpritePairList& frames,
                     bool reverse);
void ShowAnimProcess(const DurableProcess& process, Engine::Handle<Engine::Image> target, const SpriteList& frames,
                     bool reverse);
void ShowAnimProcess(const DurableProcess& process, Engine::Handle<Engine::SpriteRenderer> target,
                     const SpriteList& frames, bool reverse);
// Shows the frame the storyboard names for the progress and returns its number (-1 when none).
int ShowAnimProcess(const DurableProcess& process, const ImgAndShadow& target, const SpritePairList& frames,
                    AnimationStoryboard& storyboard, bool reverse);
int ShowAnimProcess(const DurableProcess& process, Engine::Handle<Engine::Image> target, const SpriteList& frames,
                    AnimationStoryboard& storyboard, bool reverse);
// A new process playing that many frames at 30 a second: duration count / 30 s, elapsed 0, not
// paused, not ticking while the app is away, at process speed `speed` (play time count / 30 / speed).
[[nodiscard]] DurableProcess CreateAnimProcess(const SpriteList& frames);
[[nodiscard]] DurableProcess CreateAnimProcess(const SpriteList& frames, float speed);
[[nodiscard]] DurableProcess CreateAnimProcess(int count, float speed);
[[nodiscard]] DurableProcess CreateAnimProcess(AnimationStoryboard& storyboard, float speed);

// --- Driven by elapsed time, looping: frames[r mod count], r = (now - startTime) * 30 * speed
// rounded; nothing for an empty list or a start time in the future.
void ShowAnimProcess(const ImgAndShadow& pair, float startTime, const SpritePairList& frames, float speed);
void ShowAnimProcess(float startTime, Engine::Handle<Engine::Image> image, const SpriteList& frames);
void ShowAnimProcess(float startTime, Engine::Handle<Engine::SpriteRenderer> spriteRenderer, const SpriteList& frames);

// --- Animated icon
// The frame to show, or -1 for none: appear frames from the change, then the loop with its first
// frame held for loopWaitingDuration between passes; hidden, the disappear frames, then none.
[[nodiscard]] int GetAnimatedIcoSpriteInd(bool shown, float lastShownChangeTime, int appearStartFrame,
                                          int appearFramesCount, int loopStartFrame, int loopFramesCount,
                                          float loopWaitingDuration, int disappearStartFrame, int disappearFramesCount);
// The same over one strip: appear frames, then loop frames, then disappear frames.
[[nodiscard]] int GetAnimatedIcoSpriteInd(bool shown, float lastShownChangeTime, int appearFramesCount,
                                          int loopFramesCount, float loopWaitingDuration, int disappearFramesCount);
// One strip of sprites; the image's object is active exactly when there is a frame to show.
void ShowAnimatedIco(Engine::Handle<Engine::Image> image, const SpriteList& sprites, bool shown,
                     float lastShownChangeTime, int appearFramesCount, int loopFramesCount, float loopWaitingDuration,
                     int disappearFramesCount);
// Three lists; the change time is tracked here: when shown differs from prevShown, both are
// updated (lastShownChangeTime = now). The parent is active exactly while a frame shows.
void ShowAnimatedIco(Engine::Handle<Engine::Image> image, Engine::Handle<Engine::GameObject> parent, bool shown,
                     bool& prevShown, float& lastShownChangeTime, float loopWaitingDuration,
                     const SpriteList& appearPics, const SpriteList& loopPics, const SpriteList& disappearPics);

}  // namespace HalvernTools::Sprites
