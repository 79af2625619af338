#pragma once

// A simple animation-clip player: plays one clip at a time on game time. A clip that does not
// loop stops by itself once its length has passed; a looping one plays until stopped. With
// playAutomatically the default clip starts whenever the component is enabled. Disabling it stops
// the clip.

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"

namespace Engine {

class ClipPlayer final : public Component {
public:
    Handle<AnimationClip> clip;                // the default clip
    std::vector<Handle<AnimationClip>> clips;  // clips that can be played by name
    bool playAutomatically = true;

    // Starts the clip from its beginning (also when it is already playing); false without a clip.
    bool Play();
    bool Play(const Handle<AnimationClip>& toPlay);
    bool Play(const std::string& clipName);
    void Stop();
    [[nodiscard]] bool isPlaying() const noexcept;
    [[nodiscard]] AnimationClip* playingClip() const noexcept { return playing ? current.Get() : nullptr; }
    // Seconds since the playing clip started.
    [[nodiscard]] float time() const noexcept { return elapsed; }
    // The length of a clip in seconds; 0 for none.
    [[nodiscard]] static float ClipLength(const AnimationClip* ofClip) noexcept {
        return ofClip != nullptr ? ofClip->length : 0.0f;
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Handle<AnimationClip> current;
    float elapsed = 0.0f;
    bool playing = false;
};

}  // namespace Engine
