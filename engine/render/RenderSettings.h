#pragma once

// The scene's render settings: fog, ambient light, the background colour the frame is cleared
// with and the sky material (kept for whoever reads it; the frame is cleared with a colour). A
// scene sets them through its SceneRenderSettings component; game code may change them at run time
// (switch the fog off around one camera, recolour it for a theme). The values belong to the
// current runtime: a new runtime starts with the defaults below. Main thread only.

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

class RenderSettings final {
public:
    [[nodiscard]] static const RenderSettingsValues& values();
    static void SetValues(const RenderSettingsValues& newValues);

    [[nodiscard]] static bool fog() { return values().fog; }
    static void SetFog(bool value);
    [[nodiscard]] static Color fogColor() { return values().fogColor; }
    static void SetFogColor(Color value);
    [[nodiscard]] static Color ambientLight() { return values().ambientLight; }
    static void SetAmbientLight(Color value);
    [[nodiscard]] static Material* skybox() { return values().skybox.Get(); }
    static void SetSkybox(Material* value);

    // How much fog covers a point at that depth: 0 none .. 1 only fog; 0 while fog is off.
    [[nodiscard]] static float FogAmount(const RenderSettingsValues& settings, float depth) noexcept;
};

}  // namespace Engine
