/*
 * Picks a frame number from a clock or a timed process and puts the matching sprite on a target.
 * The drawing calls share one shape: work out an index, look it up with At, and pass the pointer
 * to ShowSprite or ShowPair, which leave the target alone when it is null. Process-driven calls
 * get the index from AnimProgress with AnimInd or a storyboard, looping calls from LoopFrame, and
 * icon calls from the frames since the shown flag changed. No state is kept here, so start times
 * and the previous flag belong to the caller.
 */
#include "foundation/Sprites.h"

#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace HalvernTools::Sprites {
namespace {

using Engine::Handle;
using Engine::Mathf;

float Now() { return Engine::Time::time(); }

// The item at ind, or nullptr outside the list.
template <class T>
const T* At(const std::vector<T>& list, int ind) {
    // The -1 that the frame functions use for "no frame" becomes nullptr here, as does an index
    // that AnimInd logged as bad.
    if (ind < 0 || ind >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(ind)];
}

// The frame of a looping animation started at startTime; -1 for an empty list or a start time in
// the future.
int LoopFrame(float startTime, int count, float speed) {
    if (count <= 0) return -1;
    // Half a second after the start at speed 1 gives r = 15, so a list of 4 frames shows frame 3.
    const int r = Mathf::RoundToInt((Now() - startTime) * static_cast<float>(FPS) * speed);
    // The % operator keeps the sign of r, so a negative r must leave before it. A start less than
    // half a frame ahead rounds to 0 and already shows frame 0.
    if (r < 0) return -1;
    return r % count;
}

// A null sprite keeps the picture the image already has; it does not blank it. The pointer refers
// into the caller's list and is used only during the call.
void ShowSprite(Handle<Engine::Image> image, const Handle<Engine::Sprite>* sprite) {
    Engine::Image* live = image.Get();
    if (live != nullptr && sprite != nullptr) live->sprite = *sprite;
}

void ShowSprite(Handle<Engine::SpriteRenderer> renderer, const Handle<Engine::Sprite>* sprite) {
    Engine::SpriteRenderer* live = renderer.Get();
    if (live != nullptr && sprite != nullptr) live->sprite = *sprite;
}

void ShowPair(const ImgAndShadow& target, const SpriteAndShadow* pair) {
    if (pair != nullptr) target.Show(*pair, false);
}

// Frames since the last change of the shown flag, truncated toward zero.
int FramesSince(float lastShownChangeTime) {
    // 0.05 s is 1.5 frames and gives 1. A change time less than one frame ahead gives 0, so
    // callers see a negative result only from a whole frame ahead.
    return Mathf::SaturatingFloatToInt((Now() - lastShownChangeTime) * static_cast<float>(FPS));
}

// The index into the loop frames once the appear frames have played: the loop's first frame while
// it is held between passes, then each loop frame in turn.
int LoopIndex(int framesAfterAppear, int loopFramesCount, float loopWaitingDuration) {
    // The hold comes before each pass. With 10 loop frames and a wait of 1 s the cycle is 40:
    // counts 0 to 29 give frame 0, counts 30 to 39 give frames 0 to 9, and count 40 starts again.
    const int wait = Mathf::RoundToInt(loopWaitingDuration * static_cast<float>(FPS));
    const int cycle = loopFramesCount + wait;
    // With neither loop frames nor a wait the cycle is 0, and the modulo would divide by zero.
    const int k = cycle == 0 ? framesAfterAppear : framesAfterAppear % cycle;
    return k < wait ? 0 : k - wait;
}

}  // namespace

// --- Section: Frame index ---

int AnimInd(int ind, int count, bool reverse) {
    // Reversed, 5 frames map ind 0 to 4 and ind 4 to 0.
    const int i = reverse ? count - ind - 1 : ind;
    if (i < 0 || i > count - 1) Engine::Log::Info("hi, AnimInd is bad, ind = %d, spritesCount = %d", i, count);
    return i;
}

int AnimInd(float progress, int count, bool reverse) {
    // Scaling by count - 1 puts progress 1 exactly on the last frame: with 5 frames, 0.5 gives
    // frame 2. Because of the rounding, the first and last frames cover half as much progress as
    // the inner ones.
    return AnimInd(Mathf::RoundToInt(static_cast<float>(count - 1) * progress), count, reverse);
}

int AnimInd(float progress, int startFrame, int endFrame, bool reverse) {
    // Both end frames belong to the range, hence span + 1 frames. For frames 10 to 14, progress
    // 0.25 gives 11, or 13 when reversed.
    const int span = endFrame - startFrame;
    return startFrame + AnimInd(Mathf::RoundToInt(static_cast<float>(span) * progress), span + 1, reverse);
}

float AnimProgress(const DurableProcess& process) noexcept {
    // Written as a negated comparison so that a NaN duration also counts as finished; duration <=
    // 0 would let it through.
    if (!(process.duration > 0.0f)) return 1.0f;
    const float progress = process.progress();
    // Keeps a NaN from reaching the rounding to a frame number.
    return std::isnan(progress) ? 1.0f : progress;
}

// --- Section: Driven by a timed process ---

void ShowAnimProcess(const DurableProcess& process, const ImgAndShadow& target, const SpritePairList& frames,
                     bool reverse) {
    // For a count of 0 no index is in range, so without this return AnimInd would log a bad index
    // on every call.
    if (frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    ShowPair(target, At(frames, AnimInd(AnimProgress(process), count, reverse)));
}

void ShowAnimProcess(const DurableProcess& process, Handle<Engine::Image> target, const SpriteList& frames,
                     bool reverse) {
    if (frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    ShowSprite(target, At(frames, AnimInd(AnimProgress(process), count, reverse)));
}

void ShowAnimProcess(const DurableProcess& process, Handle<Engine::SpriteRenderer> target, const SpriteList& frames,
                     bool reverse) {
    if (frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    ShowSprite(target, At(frames, AnimInd(AnimProgress(process), count, reverse)));
}

int ShowAnimProcess(const DurableProcess& process, const ImgAndShadow& target, const SpritePairList& frames,
                    AnimationStoryboard& storyboard, bool reverse) {
    // The storyboard is independent of the frame list, so its number can lie past the end. That
    // case is logged and draws nothing, a negative number draws nothing without a log, and the
    // number is returned unchanged in both cases.
    const int frame = storyboard.GetFrame(AnimProgress(process), reverse);
    const SpriteAndShadow* pair = At(frames, frame);
    if (frame >= 0 && pair == nullptr) {
        Engine::Log::Error("Sprites: storyboard frame %d is outside the %d frames", frame,
                           static_cast<int>(frames.size()));
    }
    ShowPair(target, pair);
    return frame;
}

int ShowAnimProcess(const DurableProcess& process, Handle<Engine::Image> target, const SpriteList& frames,
                    AnimationStoryboard& storyboard, bool reverse) {
    // The same steps as for a picture with its shadow; progress is not turned into an index by
    // AnimInd here, since the storyboard handles reverse itself.
    const int frame = storyboard.GetFrame(AnimProgress(process), reverse);
    const Handle<Engine::Sprite>* sprite = At(frames, frame);
    if (frame >= 0 && sprite == nullptr) {
        Engine::Log::Error("Sprites: storyboard frame %d is outside the %d frames", frame,
                           static_cast<int>(frames.size()));
    }
    ShowSprite(target, sprite);
    return frame;
}

DurableProcess CreateAnimProcess(const SpriteList& frames) { return CreateAnimProcess(frames, 1.0f); }

DurableProcess CreateAnimProcess(const SpriteList& frames, float speed) {
    return CreateAnimProcess(static_cast<int>(frames.size()), speed);
}

DurableProcess CreateAnimProcess(int count, float speed) {
    // The duration is the play time at speed 1; the process speed alone makes it faster.
    DurableProcess process = DurableProcess::Create(static_cast<float>(count) / static_cast<float>(FPS));
    // For 60 frames the duration is 2 s, and speed 2 plays them in 1 s while the stored duration
    // stays 2.
    process.SetSpeed(speed);
    return process;
}

DurableProcess CreateAnimProcess(AnimationStoryboard& storyboard, float speed) {
    // The count comes from the storyboard's own timeline, not from the number of sprites it will
    // be shown with.
    return CreateAnimProcess(storyboard.framesCount(), speed);
}

// --- Section: Driven by elapsed time ---

void ShowAnimProcess(const ImgAndShadow& pair, float startTime, const SpritePairList& frames, float speed) {
    // When LoopFrame gives -1 the picture keeps what it last showed.
    ShowPair(pair, At(frames, LoopFrame(startTime, static_cast<int>(frames.size()), speed)));
}

void ShowAnimProcess(float startTime, Handle<Engine::Image> image, const SpriteList& frames) {
    ShowSprite(image, At(frames, LoopFrame(startTime, static_cast<int>(frames.size()), 1.0f)));
}

void ShowAnimProcess(float startTime, Handle<Engine::SpriteRenderer> spriteRenderer, const SpriteList& frames) {
    ShowSprite(spriteRenderer, At(frames, LoopFrame(startTime, static_cast<int>(frames.size()), 1.0f)));
}

// --- Section: Animated icon ---

int GetAnimatedIcoSpriteInd(bool shown, float lastShownChangeTime, int appearStartFrame, int appearFramesCount,
                            int loopStartFrame, int loopFramesCount, float loopWaitingDuration, int disappearStartFrame,
                            int disappearFramesCount) {
    const int f = FramesSince(lastShownChangeTime);
    if (f < 0) return -1;
    // Hiding starts at the first disappear frame, even when the appear frames had not finished,
    // because f restarts with each change.
    if (!shown) return f < disappearFramesCount ? disappearStartFrame + f : -1;
    if (f < appearFramesCount) return appearStartFrame + f;
    return loopStartFrame + LoopIndex(f - appearFramesCount, loopFramesCount, loopWaitingDuration);
}

int GetAnimatedIcoSpriteInd(bool shown, float lastShownChangeTime, int appearFramesCount, int loopFramesCount,
                            float loopWaitingDuration, int disappearFramesCount) {
    // The strip is laid out without gaps: with 5 appear, 10 loop and 4 disappear frames, the loop
    // starts at 5, the disappear frames start at 15, and the list needs 19 sprites.
    return GetAnimatedIcoSpriteInd(shown, lastShownChangeTime, 0, appearFramesCount, appearFramesCount, loopFramesCount,
                                   loopWaitingDuration, appearFramesCount + loopFramesCount, disappearFramesCount);
}

void ShowAnimatedIco(Handle<Engine::Image> image, const SpriteList& sprites, bool shown, float lastShownChangeTime,
                     int appearFramesCount, int loopFramesCount, float loopWaitingDuration, int disappearFramesCount) {
    Engine::Image* live = image.Get();
    if (live == nullptr) return;
    const int ind = GetAnimatedIcoSpriteInd(shown, lastShownChangeTime, appearFramesCount, loopFramesCount,
                                            loopWaitingDuration, disappearFramesCount);
    // The image's object is switched before the sprite is set, and -1 is the one index that turns
    // it off.
    live->gameObject().SetActive(ind != -1);
    if (ind != -1) ShowSprite(image, At(sprites, ind));
}

void ShowAnimatedIco(Handle<Engine::Image> image, Handle<Engine::GameObject> parent, bool shown, bool& prevShown,
                     float& lastShownChangeTime, float loopWaitingDuration, const SpriteList& appearPics,
                     const SpriteList& loopPics, const SpriteList& disappearPics) {
    // The caller must keep prevShown and lastShownChangeTime between calls, one pair for each
    // icon. Stamping the change before frames are counted makes the new phase begin at f = 0 in
    // this same call.
    if (shown != prevShown) {
        lastShownChangeTime = Now();
        prevShown = shown;
    }
    const auto setParentActive = [&parent](bool active) {
        if (Engine::GameObject* live = parent.Get()) live->SetActive(active);
    };
    const int f = FramesSince(lastShownChangeTime);
    // A stored change time that lies ahead of the clock hides the icon until the clock catches up.
    if (f < 0) {
        setParentActive(false);
        return;
    }
    const Handle<Engine::Sprite>* sprite = nullptr;
    if (shown) {
        setParentActive(true);
        const int appearCount = static_cast<int>(appearPics.size());
        if (f < appearCount) {
            sprite = At(appearPics, f);
        } else {
            // With no loop pictures At finds nothing, so the parent stays active and the image
            // keeps its present sprite.
            sprite = At(loopPics, LoopIndex(f - appearCount, static_cast<int>(loopPics.size()), loopWaitingDuration));
        }
    } else {
        // This also covers an empty disappear list: the parent goes inactive at f = 0, in the very
        // call that sees the change.
        if (f >= static_cast<int>(disappearPics.size())) {
            setParentActive(false);
            return;
        }
        setParentActive(true);
        sprite = At(disappearPics, f);
    }
    ShowSprite(image, sprite);
}

}  // namespace HalvernTools::Sprites
