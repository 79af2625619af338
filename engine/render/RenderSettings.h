#pragma once

// The scene's render settings: fog, ambient light, the background colour the frame is cleared
// with and the sky material (kept for whoever reads it; the frame is cleared with a colour). A
// scene sets them through its SceneRenderSettings component; game code may change them at run time
// (switch the fog off around one camera, recolour it for a theme). The values belong to the
// current runtime: a new runtime starts with the defaults of RenderSettingsValues, and a runtime
// made inside it leaves them as they were. Main thread only.

#include "engine/assets/Material.h"
#include "engine/graphics/RenderSettingsValues.h"
#include "engine/math/Color.h"

namespace Engine {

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
