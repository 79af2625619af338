/*
 * Sets the scene-wide fog colour, leaving it unchanged when Entry finds none for the set.
 */
#include "kit/scene/FogColorThemeSetter.h"

#include "engine/render/RenderSettings.h"

namespace HcUtils {

void FogColorThemeSetter::SetTheme(int index) {
    if (const Engine::Color* color = Entry(colors, index, "FogColorThemeSetter", "colors")) {
        Engine::RenderSettings::SetFogColor(*color);
    }
}

}  // namespace HcUtils
