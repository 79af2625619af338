/*
 * Swaps a sprite renderer's sprite per theme; the renderer is looked up before the base Init,
 * which already calls SetTheme.
 */
#include "kit/scene/SpriteThemeSetter.h"

namespace HcUtils {

void SpriteThemeSetter::Init() {
    if (!sprite) sprite = GetComponent<Engine::SpriteRenderer>();
    ThemeSetter::Init();
}

void SpriteThemeSetter::SetTheme(int index) {
    Engine::SpriteRenderer* target = sprite.Get();
    if (target == nullptr) return;
    if (const auto* entry = Entry(sprites, index, "SpriteThemeSetter", "sprites")) target->sprite = *entry;
}

}  // namespace HcUtils
