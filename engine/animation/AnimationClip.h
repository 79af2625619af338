#pragma once

// An animation clip: a name, a length in seconds, whether it repeats and the keys of child
// transforms it moves. The simple clip player (ClipPlayer) only times clips; an animator's states
// play their curves (Animator.h).

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/ScriptableObject.h"

namespace Engine {

class AnimationClip final : public ScriptableObject {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool isLooping = false)
        : length(clipLength), loop(isLooping) {
        SetName(std::move(clipName));
    }

    float length = 1.0f;   // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;   // at most one per transform path and property

private:
    detail::LiveAsset<AnimationClip> live{this};
};

// Fields of this type are written as the asset's name (see AssetRef.h).
template <>
struct CustomValue<Handle<AnimationClip>> {
    static constexpr bool defined = true;
    static CustomOps Ops() { return detail::AssetRefOps<AnimationClip>("animation clip"); }
};

}  // namespace Engine
