#pragma once

// The values of a scene's render settings (engine/render/RenderSettings.h reads and changes the
// current ones): fog, ambient light, the background colour the frame is cleared with and the sky
// material. Every runtime owns one set, current with it. Main thread only.

#include <optional>

#include "engine/assets/Material.h"
#include "engine/base/Handle.h"
#include "engine/math/Color.h"

namespace Engine {

// Linear: from fogStartDistance (no fog) to fogEndDistance (all fog). Exponential: 1 - e^(-density
// * distance). ExponentialSquared: 1 - e^(-(density * distance)^2). Distance is the depth in front
// of the camera.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The fog and the ambient light with their defaults: what a new runtime starts with and what a new
// SceneRenderSettings holds. Both take these fields from here, so the two cannot drift apart.
struct FogAndAmbient {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
};

struct RenderSettingsValues : FogAndAmbient {
    // When set, the frame is cleared with it; otherwise with the first camera's background colour.
    std::optional<Color> backgroundColor;
    Handle<Material> skybox;   // none by default
};

}  // namespace Engine
