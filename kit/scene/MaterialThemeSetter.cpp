/*
 * Swaps a mesh renderer's shared material per theme; the renderer is looked up before the base
 * Init, which already calls SetTheme.
 */
#include "kit/scene/MaterialThemeSetter.h"

namespace HcUtils {

void MaterialThemeSetter::Init() {
    if (!renderer) renderer = GetComponent<Engine::MeshRenderer>();
    ThemeSetter::Init();
}

void MaterialThemeSetter::SetTheme(int index) {
    Engine::MeshRenderer* target = renderer.Get();
    if (target == nullptr) return;
    if (const auto* material = Entry(materials, index, "MaterialThemeSetter", "materials"))
        target->sharedMaterial = *material;
}

}  // namespace HcUtils
