#pragma once

// An animation clip as the simple clip player (ClipPlayer) sees it: a name, a length in seconds
// and whether it repeats. What the clip changes on screen is the renderer's business.

#include <string>

#include "engine/core/ScriptableObject.h"
#include "engine/ui/AssetRef.h"

namespace Engine {

class AnimationClip final : public ScriptableObject {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool isLooping = false) : length(clipLength), loop(isLooping) {
        SetName(std::move(clipName));
    }

    float length = 1.0f;   // seconds
    bool loop = false;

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
