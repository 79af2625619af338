/*
 * Paints the camera found in Init with the colour Entry returns for the set; without a camera or
 * an entry the background stays.
 */
#include "kit/scene/CameraThemeSetter.h"

namespace HcUtils {

void CameraThemeSetter::Init() {
    camera = GetComponent<Engine::Camera>();
    ThemeSetter::Init();
}

void CameraThemeSetter::SetTheme(int index) {
    Engine::Camera* target = camera.Get();
    if (target == nullptr) return;
    if (const Engine::Color* color = Entry(colors, index, "CameraThemeSetter", "colors"))
        target->backgroundColor = *color;
}

}  // namespace HcUtils
