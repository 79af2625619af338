#pragma once

// A scene's render settings as scene data: put one on any object of the scene. When it is enabled
// it makes its values the current RenderSettings (they stay until something changes them); the
// sky material is not scene data here, so the current one stays.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

class SceneRenderSettings final : public Component {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    // With useBackgroundColor the frame is cleared with backgroundColor instead of the camera's.
    bool useBackgroundColor = true;
    Color backgroundColor{0.53f, 0.74f, 0.9f, 1.0f};

    // Makes these values the current render settings (the enable step does it).
    void Apply() const;

    void OnEnable() override;
};

}  // namespace Engine
