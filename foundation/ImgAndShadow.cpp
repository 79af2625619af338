/*
 * Copies a sprite pair onto the targets that exist. A shadow is reached only through its picture,
 * so one without a picture stays unchanged.
 */
#include "foundation/ImgAndShadow.h"

namespace HalvernTools {

void ImgAndShadow::Show(const SpriteAndShadow& sprites, bool setNativeSize) const {
    if (Engine::Image* picImage = pic.Get()) {
        picImage->sprite = sprites.pic;
        // Sizing follows the assignment so that it uses the new sprite.
        if (setNativeSize) picImage->SetNativeSize();
        if (Engine::Image* shadowImage = shadow.Get()) {
            shadowImage->sprite = sprites.shadow;
            if (setNativeSize) shadowImage->SetNativeSize();
        }
    }
    if (Engine::SpriteRenderer* renderer = picRenderer.Get()) {
        renderer->sprite = sprites.pic;
        if (Engine::SpriteRenderer* shadowSprite = shadowRenderer.Get()) shadowSprite->sprite = sprites.shadow;
    }
}

}  // namespace HalvernTools
