#pragma once

// Theme setter of the scene's sky material: one material per set.

#include <vector>

#include "engine/assets/Material.h"
#include "engine/base/Handle.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

class SkyBoxThemeSetter final : public ThemeSetter {
public:
    std::vector<Engine::Handle<Engine::Material>> skyboxes;

    void SetTheme(int index) override;
};

}  // namespace HcUtils
