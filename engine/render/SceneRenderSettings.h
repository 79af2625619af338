#pragma once

// A scene's render settings as scene data: put one on any object of the scene. When it is enabled
// it makes its values the current RenderSettings (they stay until something changes them); the
// sky material is not scene data here, so the current one stays.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

// The fog and ambient light fields come from FogAndAmbient (fog, fogColor, fogMode, fogDensity,
// fogStartDistance, fogEndDistance, ambientLight), with the runtime's defaults.
class SceneRenderSettings final : public Component, public FogAndAmbient {
public:
    // With useBackgroundColor the frame is cleared with backgroundColor instead of the camera's.
    bool useBackgroundColor = true;
    Color backgroundColor{0.53f, 0.74f, 0.9f, 1.0f};

    // Makes these values the current render settings (the enable step does it).
    void Apply() const;

    void OnEnable() override;
};

}  // namespace Engine
