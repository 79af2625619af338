#pragma once

// The scene's sun: a directional light shining along its object's forward (z) axis with a colour
// and an intensity. The renderer lights the scene with the first enabled one (in enable order);
// without any, only the scene's ambient light falls on surfaces.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Light final : public Component {
public:
    Color color = Color::white;
    float intensity = 1.0f;

    // The direction the light travels, in world space.
    [[nodiscard]] Vector3 direction() const;
    // The light the renderer uses: the first enabled one, or nullptr.
    [[nodiscard]] static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
