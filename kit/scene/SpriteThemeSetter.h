#pragma once

// Theme setter of a sprite renderer's sprite: the renderer given in the scene, else the one on its
// own object; one sprite per set.

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/graphics/SpriteRenderer.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

class SpriteThemeSetter final : public ThemeSetter {
public:
    Engine::Handle<Engine::SpriteRenderer> sprite;
    std::vector<Engine::Handle<Engine::Sprite>> sprites;

    void Init() override;
    void SetTheme(int index) override;
};

}  // namespace HcUtils
