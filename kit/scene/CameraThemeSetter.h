#pragma once

// Theme setter of a camera's background colour: the camera on its own object, one colour per set.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/math/Color.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

class CameraThemeSetter final : public ThemeSetter {
public:
    Engine::Handle<Engine::Camera> camera;   // taken from its own object at start
    std::vector<Engine::Color> colors;

    void Init() override;
    void SetTheme(int index) override;
};

}  // namespace HcUtils
