#pragma once

// A sound asset, so that components can name one. This build has no audio output: nothing plays it.

#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/ScriptableObject.h"

namespace Engine {

class AudioClip final : public ScriptableObject {
public:
    AudioClip() = default;
    explicit AudioClip(std::string clipName) { SetName(std::move(clipName)); }

    float length = 0.0f;   // seconds

private:
    detail::LiveAsset<AudioClip> live{this};
};

// Fields of this type are written as the asset's name (see AssetRef.h).
template <>
struct CustomValue<Handle<AudioClip>> {
    static constexpr bool defined = true;
    static CustomOps Ops() { return detail::AssetRefOps<AudioClip>("audio clip"); }
};

}  // namespace Engine
