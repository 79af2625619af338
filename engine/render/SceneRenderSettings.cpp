#include "engine/render/SceneRenderSettings.h"

namespace Engine {

void SceneRenderSettings::Apply() const {
    RenderSettingsValues values;
    static_cast<FogAndAmbient&>(values) = *this;
    if (useBackgroundColor) values.backgroundColor = backgroundColor;
    // The scene data has no sky: the one set at run time stays.
    values.skybox = RenderSettings::values().skybox;
    RenderSettings::SetValues(values);
}

void SceneRenderSettings::OnEnable() { Apply(); }

}  // namespace Engine
