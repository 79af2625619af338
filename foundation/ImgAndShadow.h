#pragma once

// A picture with its shadow: the sprite pair, and the target that shows one, either on the UI
// (two images) or in the scene (two sprite renderers). Sprite animations show their frames
// through ImgAndShadow.

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace HalvernTools {

struct SpriteAndShadow {
    Engine::Handle<Engine::Sprite> pic;
    Engine::Handle<Engine::Sprite> shadow;
};

struct ImgAndShadow {
    Engine::Handle<Engine::Image> pic;
    Engine::Handle<Engine::Image> shadow;
    Engine::Handle<Engine::SpriteRenderer> picRenderer;
    Engine::Handle<Engine::SpriteRenderer> shadowRenderer;

    // When pic exists: pic shows sprites.pic and shadow (when it exists) sprites.shadow, both taking
    // their sprite's native size with setNativeSize. Independently, when picRenderer exists:
    // picRenderer shows sprites.pic and shadowRenderer (when it exists) sprites.shadow.
    void Show(const SpriteAndShadow& sprites, bool setNativeSize) const;
};

}  // namespace HalvernTools
