/*
 * Swaps a UI image's sprite per theme; the image is looked up before the base Init, which already
 * calls SetTheme.
 */
#include "kit/scene/ImageThemeSetter.h"

namespace HcUtils {

void ImageThemeSetter::Init() {
    if (!image) image = GetComponent<Engine::Image>();
    ThemeSetter::Init();
}

void ImageThemeSetter::SetTheme(int index) {
    Engine::Image* target = image.Get();
    if (target == nullptr) return;
    if (const auto* sprite = Entry(sprites, index, "ImageThemeSetter", "sprites")) target->sprite = *sprite;
}

}  // namespace HcUtils
