#include "engine/render/SceneRenderSettings.h"

namespace Engine {

void SceneRenderSettings::Apply() const {
    RenderSettingsValues values;
    values.fog = fog;
    values.fogColor = fogColor;
    values.fogMode = fogMode;
    values.fogDensity = fogDensity;
    values.fogStartDistance = fogStartDistance;
    values.fogEndDistance = fogEndDistance;
    values.ambientLight = ambientLight;
    if (useBackgroundColor) values.backgroundColor = backgroundColor;
    // The scene data has no sky: the one set at run time stays.
    values.skybox = RenderSettings::values().skybox;
    RenderSettings::SetValues(values);
}

void SceneRenderSettings::OnEnable() { Apply(); }

}  // namespace Engine
