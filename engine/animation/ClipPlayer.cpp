/*
 * Keeps the playing time of one clip at a time: a successful Play restarts the clock, Update
 * advances it by the frame's delta, and a clip that doesn't loop ends once its length is reached.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/core/Time.h"

namespace Engine {

bool ClipPlayer::Play() { return Play(clip); }

bool ClipPlayer::Play(const Handle<AnimationClip>& toPlay) {
    // An empty handle changes nothing, so a clip already playing goes on.
    if (!toPlay) return false;
    current = toPlay;
    elapsed = 0.0f;
    playing = true;
    return true;
}

bool ClipPlayer::Play(const std::string& clipName) {
    // The default clip wins over one of the same name in the list.
    if (const AnimationClip* byDefault = clip.Get(); byDefault != nullptr && byDefault->name() == clipName)
        return Play(clip);
    for (const Handle<AnimationClip>& candidate : clips) {
        if (const AnimationClip* alive = candidate.Get(); alive != nullptr && alive->name() == clipName)
            return Play(candidate);
    }
    return false;
}

void ClipPlayer::Stop() {
    playing = false;
    elapsed = 0.0f;
}

bool ClipPlayer::isPlaying() const noexcept { return playing && static_cast<bool>(current); }

void ClipPlayer::OnEnable() {
    if (playAutomatically) Play();
}

void ClipPlayer::OnDisable() { Stop(); }

void ClipPlayer::Update() {
    if (!playing) return;
    const AnimationClip* playingNow = current.Get();
    if (playingNow == nullptr) {
        playing = false;
        return;
    }
    elapsed += Time::deltaTime();
    // The elapsed time stays at its final value here; only Stop and Play reset it.
    if (!playingNow->loop && elapsed >= playingNow->length) playing = false;
}

}  // namespace Engine
