/*
 * Swaps the global skybox material per theme; a missing entry leaves the current sky in place.
 */
#include "kit/scene/SkyBoxThemeSetter.h"

#include "engine/render/RenderSettings.h"

namespace HcUtils {

void SkyBoxThemeSetter::SetTheme(int index) {
    if (const auto* skybox = Entry(skyboxes, index, "SkyBoxThemeSetter", "skyboxes")) {
        Engine::RenderSettings::SetSkybox(skybox->Get());
    }
}

}  // namespace HcUtils
