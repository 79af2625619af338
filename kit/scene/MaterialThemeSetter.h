#pragma once

// Theme setter of a mesh renderer's shared material: the renderer given in the scene, else the one
// on its own object; one material per set.

#include <vector>

#include "engine/assets/Material.h"
#include "engine/base/Handle.h"
#include "engine/graphics/MeshRenderer.h"
#include "kit/scene/ThemeSetter.h"

namespace HcUtils {

class MaterialThemeSetter final : public ThemeSetter {
public:
    Engine::Handle<Engine::MeshRenderer> renderer;
    std::vector<Engine::Handle<Engine::Material>> materials;

    void Init() override;
    void SetTheme(int index) override;
};

}  // namespace HcUtils
