#pragma once

// Theme setter of the scene's fog colour: one colour per set.

#include <vector>

#include "engine/math/Color.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

class FogColorThemeSetter final : public ThemeSetter {
public:
    std::vector<Engine::Color> colors;

    void SetTheme(int index) override;
};

}  // namespace HcUtils
