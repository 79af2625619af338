#pragma once

// Theme setter of a UI image's sprite: the image given in the scene, else the one on its own
// object; one sprite per set.

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/ui/Image.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

class ImageThemeSetter final : public ThemeSetter {
public:
    Engine::Handle<Engine::Image> image;
    std::vector<Engine::Handle<Engine::Sprite>> sprites;

    void Init() override;
    void SetTheme(int index) override;
};

}  // namespace HcUtils
